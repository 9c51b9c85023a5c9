#include "engine/behavior/BehaviorTree.h"
#include "tests/engine/behavior/TreeHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Waits : public tervane::test::TreeHarness {};

TEST_F(Waits, FinishAfterTheirGameTime) {
    constexpr int Limit = 40;
    struct Case {
        float timeScale;
        const char* fields;  // the Wait node's fields
        int ticks;           // the tick that starts it is the first; Limit if it never finishes
    };
    // time scale, fields, ticks (frames of 0.1 s real time)
    const Case cases[] = {
        // one second is ten frames after the starting one
        {1.0f, R"("waitTime": 1)", 11},
        // half speed takes twice as many
        {0.5f, R"("waitTime": 1)", 21},
        // nothing to wait for finishes at once
        {1.0f, R"("waitTime": 0)", 1},
        // a random wait draws from its range and ignores waitTime
        {1.0f, R"("waitTime": 3, "randomWait": true, "randomWaitMin": 0.5, "randomWaitMax": 0.5)", 6},
        // frozen time never ends a real wait
        {0.0f, R"("waitTime": 0.1)", Limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.fields);
        m_Clock.SetTimeScale(c.timeScale);
        std::string json(R"({"format": "tervane-tree", "version": 1, "root": {"type": "Wait", )");
        json.append(c.fields).append("}}");
        engine::bt::BehaviorTree* tree = MakeTree(json);
        EXPECT_EQ(RunWhileRunning(*tree, Limit), c.ticks);
        EXPECT_EQ(tree->IsRunning(), c.ticks == Limit);
        m_World.DestroyImmediate(tree->GetGameObject());
    }
}

}  // namespace
