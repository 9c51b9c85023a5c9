/*
 * Checks where a task's field gets its value: from the field itself or, through a binding, from a
 * named variable in the tree's table. The first tests drive a field by hand, where binding only
 * names the variable and resolving connects it. The later ones build whole trees, change variables
 * from outside, run a frame and read the status the tree ended with. Values carry their type, and
 * a write of another type is refused instead of converted.
 */
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/Shared.h"
#include "engine/behavior/SharedVariable.h"
#include "engine/behavior/TaskFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/engine/behavior/TreeHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::bt::TaskStatus;

// The value a task's field reads now.
engine::bt::VariableValue FieldValue(engine::bt::Task& task, const char* field) {
    // The task lists its fields into this collection, and the lookup by name then reaches the
    // task's own field. An unknown name fails the test but still returns an empty value, so the
    // caller can go on.
    engine::bt::TaskFields fields;
    task.DeclareFields(fields);
    engine::bt::SharedField* found = fields.Find(field);
    EXPECT_NE(found, nullptr) << field;
    return found ? found->GetValue() : engine::bt::VariableValue();
}

TEST(SharedField, ReadsAndWritesItsVariableOnlyWhileBound) {
    engine::bt::SharedFloat speed{10.0f};
    engine::bt::SharedVariable variable("Speed", 3.0f);

    // Binding and resolving are separate steps. The own value of 10 survives both and comes back
    // when the binding is cleared.
    speed.BindTo("Speed");
    EXPECT_EQ(speed.Get(), 10.0f) << "a binding reads the own value until the tree resolves it";
    ASSERT_TRUE(speed.Resolve(&variable));
    EXPECT_EQ(speed.Get(), 3.0f);
    speed.Set(4.0f);
    EXPECT_EQ(variable.Get<float>(), 4.0f) << "writes go to the shared variable";

    speed.BindTo("");
    EXPECT_EQ(speed.Get(), 10.0f) << "unbinding goes back to the own value, untouched by the writes";

    engine::bt::SharedVariable flag("Flag", true);
    EXPECT_FALSE(speed.Resolve(&flag)) << "a variable of another type is refused";
    EXPECT_EQ(speed.GetVariable(), nullptr);
}

TEST(SharedField, DestroyedGameObjectReadsAsNull) {
    engine::World world;
    engine::GameObject* player = world.CreateGameObject("Player");
    engine::bt::SharedGameObject own{player};
    engine::bt::SharedVariable variable(
        "Player", engine::bt::VariableValue(engine::Handle<engine::GameObject>(player)));
    engine::bt::SharedGameObject bound;
    bound.BindTo("Player");
    bound.Resolve(&variable);
    EXPECT_EQ(own.Get(), player);
    EXPECT_EQ(bound.Get(), player);

    // Neither field is resolved again after this. Both read through handles, so the destruction
    // shows up at once, and `player` itself must not be dereferenced any more.
    world.DestroyImmediate(player);
    EXPECT_EQ(own.Get(), nullptr);
    EXPECT_EQ(bound.Get(), nullptr);
}

class TreeVariables : public tervane::test::TreeHarness {
protected:
    // A tree at the origin that checks, once per tick, whether "Player" is within "Reach".
    engine::bt::BehaviorTree* MakeReachTree() {
        // "Player" has no value here, so it starts out null, while "Reach" starts at 3. Without
        // the restart, the tree would stop after its first result and later ticks would not see
        // changed variables.
        return MakeTree(R"({"format": "tervane-tree", "version": 1, "restartWhenComplete": true,
            "variables": [{"name": "Player", "type": "GameObject"}, {"name": "Reach", "type": "Float", "value": 3}],
            "root": {"type": "IsTargetWithinDistance", "target": {"var": "Player"}, "distance": {"var": "Reach"}}})");
    }

    engine::GameObject* MakePlayerAt(const glm::vec3& position) {
        engine::GameObject* player = m_World.CreateGameObject("Player");
        player->GetTransform()->SetPosition(position);
        return player;
    }

    // Steps the whole world by one frame. A tree with no result yet reads as Running, which
    // matches neither of the outcomes the tests expect.
    TaskStatus Tick(const engine::bt::BehaviorTree& tree) {
        Frame();
        return tree.GetLastStatus().value_or(TaskStatus::Running);
    }
};

TEST_F(TreeVariables, BoundFieldsFollowTheValuesTheGameSets) {
    engine::bt::BehaviorTree* tree = MakeReachTree();
    engine::GameObject* player = MakePlayerAt({4.0f, 0.0f, 0.0f});
    EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "no player yet";

    ASSERT_TRUE(tree->SetVariableValue("Player", player));
    EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "4 units away, reach 3 from the asset";

    // Only the variable changes: the distance stays 4, which is now within 5. The literal must be
    // a float, because an int is refused for this variable.
    ASSERT_TRUE(tree->SetVariableValue("Reach", 5.0f));
    EXPECT_EQ(Tick(*tree), TaskStatus::Success);

    m_World.DestroyImmediate(player);
    EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "a destroyed player is no target";
    // The variable outlives the object it referred to. It stays in the table and its handle reads
    // as null.
    const engine::bt::SharedVariable* variable = tree->GetVariable("Player");
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->Get<engine::Handle<engine::GameObject>>().Get(), nullptr);
}

TEST_F(TreeVariables, EachTreeHasItsOwnTable) {
    // One asset is loaded once and given to both trees, so a table shared through the asset would
    // show up here. The Wait root only makes the document valid; no frame is run.
    const engine::bt::TreeAsset asset = Load(R"({"format": "tervane-tree", "version": 1,
        "variables": [{"name": "Reach", "type": "Float", "value": 3}], "root": {"type": "Wait"}})");
    engine::bt::BehaviorTree* first = m_World.CreateGameObject("A")->AddComponent<engine::bt::BehaviorTree>();
    engine::bt::BehaviorTree* second =
        m_World.CreateGameObject("B")->AddComponent<engine::bt::BehaviorTree>();
    first->SetTreeAsset(asset);
    second->SetTreeAsset(asset);

    first->SetVariableValue("Reach", 9.0f);
    EXPECT_EQ(second->GetVariable("Reach")->Get<float>(), 3.0f);
}

TEST_F(TreeVariables, ValuesOfAnotherTypeAreRefused) {
    engine::bt::BehaviorTree* tree = MakeReachTree();
    // The int 5 is not widened to a Float here, although the loader accepts a whole number for a
    // Float in a document. Refused writes leave the old value and add no entry to the table.
    EXPECT_FALSE(tree->SetVariableValue("Reach", 5));
    EXPECT_FALSE(tree->SetVariableValue("Player", "Rider"));
    EXPECT_EQ(tree->GetVariable("Reach")->Get<float>(), 3.0f);
    EXPECT_EQ(tree->GetVariables().size(), 2u);
}

TEST_F(TreeVariables, LiteralsOverrideTheTypeDefaultsAndUnsetFieldsKeepThem) {
    const engine::bt::BehaviorTree* tree = MakeTree(R"({"format": "tervane-tree", "version": 1, "root":
        {"type": "Sequence", "children": [{"type": "Wait", "waitTime": 2.5}, {"type": "Wait"}]}})");
    // The tasks exist as soon as the asset is set, so their fields can be read without running a
    // frame.
    engine::bt::Task& set = *tree->GetRootTask()->GetChild(0);
    engine::bt::Task& unset = *tree->GetRootTask()->GetChild(1);
    EXPECT_EQ(FieldValue(set, "waitTime"), engine::bt::VariableValue(2.5f));
    EXPECT_EQ(FieldValue(set, "randomWait"), engine::bt::VariableValue(false));
    EXPECT_EQ(FieldValue(unset, "waitTime"), engine::bt::VariableValue(1.0f));
}

TEST_F(TreeVariables, BindingMadeInCodeResolvesOnceTheVariableAppears) {
    engine::bt::BehaviorTree* tree =
        m_World.CreateGameObject("Enemy")->AddComponent<engine::bt::BehaviorTree>(&m_Clock);
    std::unique_ptr<engine::bt::Task> check = m_Registry.Create("IsTargetWithinDistance");
    // The collection refers to fields inside the task. The binding has to be made through it while
    // the task is at hand, before ownership moves to the tree.
    engine::bt::TaskFields fields;
    check->DeclareFields(fields);
    fields.Find("target")->BindTo("Player");
    tree->SetRootTask(std::move(check));
    tree->SetRestartWhenComplete(true);
    EXPECT_EQ(Tick(*tree), TaskStatus::Failure);

    // No asset declared "Player", so this call is what brings the variable into being. The field
    // bound earlier picks it up on the next tick without being bound again.
    tree->SetVariableValue("Player", MakePlayerAt({1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Tick(*tree), TaskStatus::Success);
}

}  // namespace
