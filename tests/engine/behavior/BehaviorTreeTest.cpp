/*
 * Checks when a behavior tree starts, finishes, restarts, pauses and stops, mostly with one
 * scripted task as its root. Each test builds a tree from JSON, advances it with Frame, and reads
 * the log in which a task writes "+" on start and "-" on end. DrainLog empties the log as it
 * reads, so an expectation covers only what happened since the previous read. Script "R" keeps a
 * run open, while "S" and "F" finish it within one tick.
 */
#include "engine/behavior/BehaviorTree.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/behavior/ScriptedTask.h"
#include "tests/engine/behavior/TreeHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::bt::TaskStatus;
using tervane::test::ScriptedTask;

// A tree whose root is one Scripted task "a" running `script`, with the given start flags.
std::string OneTask(const char* script, bool startWhenEnabled = true, bool restartWhenComplete = false) {
    // The script is spliced in without escaping, so it must hold no quotes or backslashes.
    std::string json(R"({"format": "tervane-tree", "version": 1, "startWhenEnabled": )");
    json.append(startWhenEnabled ? "true" : "false")
        .append(R"(, "restartWhenComplete": )")
        .append(restartWhenComplete ? "true" : "false")
        .append(R"(, "root": {"type": "Scripted", "name": "a", "script": ")")
        .append(script)
        .append(R"("}})");
    return json;
}

class Trees : public tervane::test::TreeHarness {
protected:
    // The tree must already have a root; the reference cast throws std::bad_cast if that root is
    // not a ScriptedTask.
    static ScriptedTask& Root(const engine::bt::BehaviorTree& tree) {
        return dynamic_cast<ScriptedTask&>(*tree.GetRootTask());
    }
};

TEST_F(Trees, WithoutStartWhenEnabledWaitsForEnableBehavior) {
    engine::bt::BehaviorTree* tree = MakeTree(OneTask("R", false));
    EXPECT_FALSE(tree->GetStartWhenEnabled()) << "the asset's flag is taken";
    Frame();
    Frame();
    EXPECT_EQ(DrainLog(), "");
    EXPECT_FALSE(tree->IsRunning());

    tree->EnableBehavior();
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(DrainLog(), "") << "the run begins with the next tick";
    Frame();
    EXPECT_EQ(DrainLog(), "a+");
}

TEST_F(Trees, StartsByItselfOnTheFirstUpdate) {
    const engine::bt::BehaviorTree* tree = MakeTree(OneTask("S"));
    EXPECT_EQ(DrainLog(), "");
    Frame();
    EXPECT_EQ(DrainLog(), "a+ a-");
    EXPECT_FALSE(tree->IsRunning()) << "a finished run stops the tree";
    EXPECT_EQ(tree->GetLastStatus(), TaskStatus::Success);
    Frame();
    EXPECT_EQ(DrainLog(), "");
}

TEST_F(Trees, RestartWhenCompleteRunsAgainOnEachTick) {
    const engine::bt::BehaviorTree* tree = MakeTree(OneTask("F", true, true));
    Frame();
    Frame();
    Frame();
    // The script's single "F" repeats once used up, so three frames give three whole runs.
    EXPECT_EQ(DrainLog(), "a+ a- a+ a- a+ a-");
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_EQ(tree->GetLastStatus(), TaskStatus::Failure);
    EXPECT_EQ(Root(*tree).awakes, 1) << "OnAwake comes once, not once per run";
}

TEST_F(Trees, DisabledObjectStopsTheTreeAndEndsItsRunningTasks) {
    engine::bt::BehaviorTree* tree = MakeTree(OneTask("R"));
    Frame();
    EXPECT_EQ(DrainLog(), "a+");

    tree->GetGameObject()->SetActive(false);
    // No frame passes after SetActive, so the end must come from that call itself.
    EXPECT_EQ(DrainLog(), "a-");
    EXPECT_FALSE(tree->IsRunning());
    Frame();
    EXPECT_EQ(DrainLog(), "");

    tree->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(DrainLog(), "a+") << "an enabled tree with StartWhenEnabled starts afresh";
}

TEST_F(Trees, DestroyedObjectEndsItsRunningTasks) {
    engine::bt::BehaviorTree* tree = MakeTree(OneTask("R"));
    Frame();
    m_World.Destroy(tree->GetGameObject());
    m_World.EndFrame();
    EXPECT_EQ(DrainLog(), "a+ a-");
}

TEST_F(Trees, PauseKeepsTheRunAndResumeContinuesIt) {
    engine::bt::BehaviorTree* tree = MakeTree(OneTask("R"));
    int updates = 0;
    // Hooked up before the first frame so that its update counts too: one before the pause, none
    // during it and one after resuming make two.
    Root(*tree).onUpdate = [&updates] { ++updates; };
    Frame();

    tree->DisableBehavior(true);
    EXPECT_TRUE(tree->IsPaused());
    EXPECT_FALSE(tree->IsRunning());
    Frame();
    Frame();
    EXPECT_EQ(updates, 1) << "a paused tree does not tick";

    tree->EnableBehavior();
    Frame();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(DrainLog(), "a+") << "the run went on without a new start or an end";
}

TEST_F(Trees, StopFromInsideATickTakesEffectWhenTheTickReturns) {
    engine::bt::BehaviorTree* tree = MakeTree(R"({"format": "tervane-tree", "version": 1, "root":
        {"type": "Sequence", "children": [{"type": "Scripted", "name": "a", "script": "S"},
                                          {"type": "Scripted", "name": "b", "script": "R"}]}})");
    auto& task = dynamic_cast<ScriptedTask&>(*tree->GetRootTask()->GetChild(0));
    // Task a still answers "S" after switching its object off, so the sequence goes on to start b
    // in the same tick. Had the stop cut in at once, b would have left no entries.
    task.onUpdate = [&tree] { tree->GetGameObject()->SetActive(false); };
    Frame();
    EXPECT_EQ(DrainLog(), "a+ a- b+ b-") << "what the tick started after the stop is ended with it";
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_FALSE(tree->GetRootTask()->IsRunning());
}

TEST_F(Trees, NewTreeAssetEndsTheOldRun) {
    engine::bt::BehaviorTree* tree = MakeTree(OneTask("R"));
    Frame();
    tree->SetTreeAsset(Load(OneTask("S")));
    // The "a+" belongs to the frame above and the "a-" to the swap, which ends the old task
    // without waiting for a tick.
    EXPECT_EQ(DrainLog(), "a+ a-");
    Frame();
    EXPECT_EQ(DrainLog(), "a+ a-") << "the new tree starts as if just enabled";
}

}  // namespace
