#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TaskStatus.h"
#include "tests/engine/behavior/TreeHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::bt::TaskStatus;

class Composites : public tervane::test::TreeHarness {
protected:
    // A tree whose root is `type` with `fields` (a JSON object) over Scripted children named a, b,
    // c... running `scripts`.
    engine::bt::BehaviorTree* MakeComposite(const char* type, const char* fields,
                                            const std::vector<std::string>& scripts) {
        nlohmann::json root = nlohmann::json::parse(fields);
        root["type"] = type;
        root["children"] = nlohmann::json::array();
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            root["children"].push_back({{"type", "Scripted"},
                                        {"name", std::string(1, static_cast<char>('a' + i))},
                                        {"script", scripts[i]}});
        }
        const nlohmann::json document = {{"format", "tervane-tree"}, {"version", 1}, {"root", root}};
        return MakeTree(document.dump());
    }

    // "Running" when the tree still runs, else how its run ended.
    static std::string Outcome(const engine::bt::BehaviorTree& tree) {
        if (tree.IsRunning()) {
            return "Running";
        }
        return tree.GetLastStatus() ? std::string(TaskStatusName(*tree.GetLastStatus())) : "none";
    }
};

TEST_F(Composites, FinishAsTheirRulesSay) {
    constexpr int Limit = 5;
    struct Case {
        const char* type;
        const char* fields;
        std::vector<std::string> scripts;  // one per child, 'R' running, 'S' success, 'F' failure
        const char* outcome;               // "Running" if still running after Limit ticks
        int ticks;
        const char* log;  // starts (+) and ends (-) of the children
    };
    // type, fields, child scripts, outcome, ticks, log
    const Case cases[] = {
        // a sequence fails at its first failing child; later children never start
        {"Sequence", "{}", {"S", "F", "S"}, "Failure", 1, "a+ a- b+ b-"},
        // it waits for a running child and moves on within the tick in which that child succeeds
        {"Sequence", "{}", {"RS", "S"}, "Success", 2, "a+ a- b+ b-"},
        // nothing to do is success
        {"Sequence", "{}", {}, "Success", 1, ""},
        // a selector succeeds at its first succeeding child
        {"Selector", "{}", {"F", "S", "S"}, "Success", 1, "a+ a- b+ b-"},
        // it fails only when every child has failed
        {"Selector", "{}", {"F", "RF"}, "Failure", 2, "a+ a- b+ b-"},
        {"Selector", "{}", {}, "Failure", 1, ""},
        // a parallel succeeds when the last child succeeds
        {"Parallel", "{}", {"RS", "RRS"}, "Success", 3, "a+ b+ a- b-"},
        // one failure fails it and ends the children still running
        {"Parallel", "{}", {"RRS", "RF"}, "Failure", 2, "a+ b+ b- a-"},
        // an inverter swaps success and failure, and waits while its child runs
        {"Inverter", "{}", {"S"}, "Failure", 1, "a+ a-"},
        {"Inverter", "{}", {"RF"}, "Success", 2, "a+ a-"},
        // a repeater starts one run per tick and succeeds after `count` runs
        {"Repeater", R"({"count": 3})", {"S"}, "Success", 3, "a+ a- a+ a- a+ a-"},
        // failed runs count as runs without endOnFailure...
        {"Repeater", R"({"count": 3})", {"SFS"}, "Success", 3, "a+ a- a+ a- a+ a-"},
        // ...and end it with Failure with it
        {"Repeater", R"({"count": 3, "endOnFailure": true})", {"SF"}, "Failure", 2, "a+ a- a+ a-"},
        // a count of zero never runs the child
        {"Repeater", R"({"count": 0})", {"S"}, "Success", 1, ""},
        // for ever is for ever, one run per tick
        {"Repeater", R"({"repeatForever": true})", {"S"}, "Running", Limit, "a+ a- a+ a- a+ a- a+ a- a+ a-"},
        // until-failure repeats successes and ends with the failure
        {"UntilFailure", "{}", {"SSF"}, "Failure", 3, "a+ a- a+ a- a+ a-"},
        // until-success repeats failures and ends with the success, waiting on running runs
        {"UntilSuccess", "{}", {"FRS"}, "Success", 3, "a+ a- a+ a-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << " " << c.fields << " over " << testing::PrintToString(c.scripts));
        engine::bt::BehaviorTree* tree = MakeComposite(c.type, c.fields, c.scripts);
        EXPECT_EQ(RunWhileRunning(*tree, Limit), c.ticks);
        EXPECT_EQ(Outcome(*tree), c.outcome);
        EXPECT_EQ(DrainLog(), c.log);
        m_World.DestroyImmediate(tree->GetGameObject());
        m_Log.clear();
    }
}

TEST_F(Composites, StoppingEndsNestedRunsInnermostFirst) {
    engine::bt::BehaviorTree* tree = MakeTree(R"({"format": "tervane-tree", "version": 1, "root":
        {"type": "Tracing", "name": "outer", "children": [{"type": "Parallel", "children": [
            {"type": "Scripted", "name": "a", "script": "R"},
            {"type": "Tracing", "name": "inner", "children": [{"type": "Scripted", "name": "b", "script": "R"}]},
            {"type": "Scripted", "name": "c", "script": "S"}]}]}})");
    Frame();
    Frame();
    EXPECT_EQ(DrainLog(), "outer+ a+ inner+ b+ c+ c-");

    tree->DisableBehavior();
    EXPECT_EQ(DrainLog(), "a- b- inner- outer-")
        << "every child ends before its parent; finished ones stay ended";
    EXPECT_FALSE(tree->IsRunning());
    Frame();
    EXPECT_EQ(DrainLog(), "") << "a stopped tree does not tick";

    tree->EnableBehavior();
    Frame();
    EXPECT_EQ(DrainLog(), "outer+ a+ inner+ b+ c+ c-") << "enabling again starts a fresh run";
}

TEST_F(Composites, RandomSelectorTriesEveryChildOnceInASeededOrder) {
    const char* json = R"({"format": "tervane-tree", "version": 1, "root": {"type": "RandomSelector",
        "children": [{"type": "Scripted", "name": "a", "script": "F"}, {"type": "Scripted", "name": "b", "script": "F"},
                     {"type": "Scripted", "name": "c", "script": "F"}, {"type": "Scripted", "name": "d", "script": "F"}]}})";
    // The children in the order they were tried ("bdac"), for a seed.
    const auto order = [&](std::uint64_t seed) {
        m_Random.Seed(seed);
        const engine::bt::BehaviorTree* tree = MakeTree(json);
        Frame();
        EXPECT_EQ(tree->GetLastStatus(), TaskStatus::Failure);
        std::string tried;
        for (const std::string& entry : m_Log) {
            if (entry.back() == '+') {
                tried.push_back(entry.front());
            }
        }
        m_Log.clear();
        return tried;
    };
    std::vector<std::string> orders;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        const std::string tried = order(seed);
        std::string sorted = tried;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "abcd") << "seed " << seed << " tried " << tried;
        EXPECT_EQ(order(seed), tried) << "the same seed gives the same order";
        orders.push_back(tried);
    }
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1) << "the order is shuffled";
}

TEST_F(Composites, CooldownRefusesNewRunsForItsDurationAfterAFinishedRun) {
    const engine::bt::BehaviorTree* tree = MakeTree(R"({"format": "tervane-tree", "version": 1,
        "restartWhenComplete": true, "root": {"type": "Cooldown", "duration": 1,
        "children": [{"type": "Scripted", "name": "a", "script": "RS"}]}})");
    std::vector<std::string> frames;
    for (int frame = 0; frame < 7; ++frame) {
        Frame(0.25f);
        std::string seen = DrainLog();
        seen.append(" | ").append(tree->GetLastStatus() ? TaskStatusName(*tree->GetLastStatus()) : "none");
        frames.push_back(seen);
    }
    // The child's run ends at 0.5 s, so runs that would start before 1.5 s fail at once; the one
    // at 1.5 s runs the child again (which now succeeds at once).
    EXPECT_EQ(frames, (std::vector<std::string>{"a+ | none", "a- | Success", " | Failure", " | Failure",
                                                " | Failure", "a+ a- | Success", " | Failure"}));
}

}  // namespace
