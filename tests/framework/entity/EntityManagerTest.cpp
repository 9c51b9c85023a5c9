/*
 * Tests the life of entities under an EntityManager: showing, pooling, attaching, hiding, scene
 * unloads and shutdown. Harness builds a world, a resource manager and the manager under test, and
 * shows entities whose RecordingLogic writes each callback to one shared log. The manager's own
 * notifications go to that log too, so a test can check the exact order across both. The usual
 * course is Show, then Frame to deliver the prefab and complete the show, then Drain to compare
 * and empty the log before the next step.
 */
#include "engine/asset/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {
namespace {

// Joins the parts; keeps string building out of operator+ chains.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) {
        joined.append(part);
    }
    return joined;
}

// A show's user data.
class Record : public engine::Object {};

// Accepts null, so a callback handed no entity is logged as "none" and does not crash the test.
std::string IdOf(const EntityLogic* entity) {
    return entity ? std::to_string(entity->Id()) : "none";
}

std::string NameOf(const engine::Transform* transform) {
    return transform ? transform->GetGameObject()->GetName() : "none";
}

// Writes "<id>.<callback>" for every entity callback; hooks run scripted actions inside some.
class RecordingLogic : public EntityLogic {
public:
    // The log is kept by address and not owned; it must outlive the last callback of this logic.
    explicit RecordingLogic(std::vector<std::string>& log) : m_Log(&log) {}

    // Runs once, inside the next OnUpdate, and is then cleared.
    std::function<void()> onUpdate;
    // Not owned and kept only to compare addresses: a test checks that the very object passed to
    // the show arrived here.
    const engine::Object* m_ShowData = nullptr;

protected:
    void OnInit(const UserData& userData) override {
        // Here and in the other overrides the base class runs first, so the line is logged after
        // the base has done its part.
        EntityLogic::OnInit(userData);
        Note("OnInit");
    }
    void OnRecycle() override {
        EntityLogic::OnRecycle();
        Note("OnRecycle");
    }
    void OnShow(const UserData& userData) override {
        EntityLogic::OnShow(userData);
        m_ShowData = userData.Get();
        Note("OnShow");
    }
    void OnHide(bool isShutdown, const UserData& userData) override {
        EntityLogic::OnHide(isShutdown, userData);
        Note(isShutdown ? "OnHide(shutdown)" : "OnHide");
    }
    void OnAttached(EntityLogic* child, engine::Transform* parentTransform,
                    const UserData& userData) override {
        EntityLogic::OnAttached(child, parentTransform, userData);
        Note(Cat({"OnAttached(", IdOf(child), "@", NameOf(parentTransform), ")"}));
    }
    void OnDetached(EntityLogic* child, const UserData& userData) override {
        EntityLogic::OnDetached(child, userData);
        Note(Cat({"OnDetached(", IdOf(child), ")"}));
    }
    void OnAttachTo(EntityLogic* parent, engine::Transform* parentTransform,
                    const UserData& userData) override {
        EntityLogic::OnAttachTo(parent, parentTransform, userData);
        Note(Cat({"OnAttachTo(", IdOf(parent), "@", NameOf(parentTransform), ")"}));
    }
    void OnDetachFrom(EntityLogic* parent, const UserData& userData) override {
        EntityLogic::OnDetachFrom(parent, userData);
        Note(Cat({"OnDetachFrom(", IdOf(parent), ")"}));
    }
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override {
        EntityLogic::OnUpdate(elapsedSeconds, realElapsedSeconds);
        Note("OnUpdate");
        if (onUpdate) {
            // The hook is moved out and cleared before it runs. The action may then set a new hook
            // or hide this entity without changing the function object that is being executed. A
            // moved-from std::function has no specified content, hence the explicit null.
            std::function<void()> action = std::move(onUpdate);
            onUpdate = nullptr;
            action();
        }
    }

private:
    // The id is read at the time of the call, so one pooled instance logs as -1 in its first show
    // and as -2 in its second.
    void Note(const std::string& what) { m_Log->push_back(Cat({std::to_string(Id()), ".", what})); }

    std::vector<std::string>* m_Log;
};

// Behaves like its base but has a typeid of its own, which is what sets it apart in the pool.
// Deriving from RecordingLogic keeps it reachable through Harness::Get.
class OtherLogic : public RecordingLogic {
public:
    using RecordingLogic::RecordingLogic;
};

// A world with a loaded level as the active scene, the fixture prefabs as assets read on the main
// thread, and an entity manager whose notifications go to the same log as the entity callbacks.
class Harness {
public:
    Harness() : m_Resources(ResourceManagerSettings{false}) {
        m_Resources.AddAssetRoot(TERVANE_TEST_FIXTURES "/prefab");
        m_Level = m_World.CreateScene("Level");
        // Shown entities are placed in the active scene, so the root count of m_Level tells how
        // many unattached ones it holds.
        m_World.SetActiveScene(m_Level);
        m_Manager = std::make_unique<EntityManager>(m_World, m_Resources, m_Registry);
        // The three numbers after the name are the release interval, the capacity and the idle
        // limit. At 60 seconds, 16 instances and 60 seconds, nothing is released from these pools
        // during the short frames of the tests.
        m_Manager->AddEntityGroup("Character", 60.0f, 16, 60.0f, 0);
        m_Manager->AddEntityGroup("Misc", 60.0f, 16, 60.0f, 0);
        EntityManagerCallbacks callbacks;
        callbacks.showSuccess = [this](const ShowEntitySuccessInfo& info) {
            m_Log.push_back(Cat({"shown ", std::to_string(info.entityId)}));
            m_LastShowData = info.userData.Get();
        };
        callbacks.showFailure = [this](const ShowEntityFailureInfo& info) {
            m_Log.push_back(Cat({"failed ", std::to_string(info.entityId)}));
            // The whole info is copied, so a test can look at the message and user data after the
            // callback has returned.
            m_Failures.push_back(info);
        };
        callbacks.hideComplete = [this](const HideEntityCompleteInfo& info) {
            m_Log.push_back(Cat({"hidden ", std::to_string(info.entityId)}));
        };
        m_Manager->SetCallbacks(std::move(callbacks));
    }

    static std::string Asset(const std::string& name) {
        return Cat({"Assets/GameMain/Entities/", name, ".prefab.json"});
    }

    template <class T = RecordingLogic>
    EntityLogicType Logic() {
        // The type and the factory belong together: the type is compared when a pooled instance is
        // considered, and the factory adds that same class to a new instance. The lambda captures
        // the harness, which therefore has to outlive the manager's use of it.
        return {typeid(T),
                [this](engine::GameObject& root) -> EntityLogic* { return root.AddComponent<T>(m_Log); }};
    }

    void Show(int id, const std::string& asset = "Soldier", const std::string& group = "Character",
              int priority = 0, UserData userData = {}) {
        m_Manager->ShowEntity(id, Logic(), Asset(asset), group, priority, std::move(userData));
    }

    // One frame of the loop: the loader delivers, then the entities update.
    void Frame(float seconds = 0.25f) {
        // Resources first: a prefab delivered here can be used by the manager in the same frame.
        // In the reverse order a first show would need two frames.
        m_Resources.Update();
        m_Manager->Update(seconds, seconds);
    }

    std::vector<std::string> Drain() {
        // Swapping leaves m_Log empty, so the next comparison covers only what happened since this
        // call.
        std::vector<std::string> taken;
        taken.swap(m_Log);
        return taken;
    }

    // Null when the entity is not shown or has another kind of logic. ObjectOf dereferences the
    // result, so it may only be called for a shown id.
    RecordingLogic* Get(int id) const { return dynamic_cast<RecordingLogic*>(m_Manager->GetEntity(id)); }
    engine::GameObject* ObjectOf(int id) const { return Get(id)->GetGameObject(); }

    engine::World m_World;
    engine::ComponentRegistry m_Registry;
    ResourceManager m_Resources;
    // Declared before m_Manager and so destroyed after it, because hiding entities at shutdown
    // still writes here.
    std::vector<std::string> m_Log;
    std::vector<ShowEntityFailureInfo> m_Failures;
    const engine::Object* m_LastShowData = nullptr;
    engine::Scene* m_Level = nullptr;
    std::unique_ptr<EntityManager> m_Manager;  // last: goes before what it observes
};

using Log = std::vector<std::string>;

TEST(EntityManagerTest, ShowHideAndShowAgainFromThePool) {
    Harness h;
    EntityGroup* characters = h.m_Manager->GetEntityGroup("Character");
    const auto record = std::make_shared<Record>();

    h.Show(-1, "Soldier", "Character", 0, UserData::Shared(record));
    EXPECT_TRUE(h.Drain().empty()) << "a show never completes inside ShowEntity";
    EXPECT_TRUE(h.m_Manager->IsLoadingEntity(-1));
    EXPECT_FALSE(h.m_Manager->HasEntity(-1));

    h.Frame();
    // The success notification follows OnShow, and the new entity already gets an update in the
    // frame that shows it.
    EXPECT_EQ(h.Drain(), (Log{"-1.OnInit", "-1.OnShow", "shown -1", "-1.OnUpdate"}));
    RecordingLogic* logic = h.Get(-1);
    ASSERT_NE(logic, nullptr);
    engine::GameObject* object = logic->GetGameObject();
    EXPECT_EQ(object->GetName(), "Soldier");
    EXPECT_EQ(object->GetScene(), h.m_Level);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_TRUE(logic->IsAvailable() && logic->IsVisible());
    EXPECT_EQ(logic->m_ShowData, record.get());
    EXPECT_EQ(h.m_LastShowData, record.get());
    EXPECT_EQ(characters->GetEntityCount(), 1);

    EXPECT_TRUE(h.m_Manager->HideEntity(-1));
    // The notification comes between OnHide and OnRecycle, and all three happen inside HideEntity,
    // without a Frame.
    EXPECT_EQ(h.Drain(), (Log{"-1.OnHide", "hidden -1", "-1.OnRecycle"}));
    EXPECT_FALSE(h.m_Manager->HasEntity(-1));
    EXPECT_FALSE(logic->IsAvailable());
    EXPECT_FALSE(object->ActiveSelf());
    // A hidden instance moves under its group's root in the persistent scene, which takes it out
    // of the level.
    EXPECT_EQ(object->GetTransform()->GetParent(), characters->GetInstanceRoot());
    EXPECT_TRUE(object->GetScene()->IsPersistent());
    EXPECT_EQ(characters->GetPooledInstanceCount(), 1);

    h.Show(-2);
    h.Frame();
    EXPECT_EQ(h.Drain(), (Log{"-2.OnShow", "shown -2", "-2.OnUpdate"}))
        << "a pooled instance is initialised once";
    // The logic component stays on its object in the pool, so the second show returns the same
    // pointer under a new id.
    EXPECT_EQ(h.Get(-2), logic);
    EXPECT_EQ(object->GetScene(), h.m_Level);
    EXPECT_EQ(object->GetTransform()->GetParent(), nullptr);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(characters->GetPooledInstanceCount(), 0);
}

TEST(EntityManagerTest, APooledInstanceIsReusedOnlyForTheSameAssetGroupAndLogicClass) {
    struct Case {
        const char* asset;
        const char* group;
        bool otherLogic;
        bool reused;
    };
    // Columns: the second show's asset, group and whether it uses another logic class; whether it
    // gets the first show's hidden instance.
    const Case cases[] = {
        {"Soldier", "Character", false, true},  // same asset, group and class: the pooled instance
        {"Soldier", "Misc", false, false},      // pools are per group
        {"Soldier", "Character", true, false},  // a pooled instance keeps its logic class
        {"Horse", "Character", false, false},   // pools are per asset
    };
    for (const Case& c : cases) {
        // A new harness per case means the pool holds just the instance hidden below.
        Harness h;
        h.Show(1);
        h.Frame();
        // The pointer stays valid after the hide because the instance waits in the pool and is not
        // destroyed.
        engine::GameObject* first = h.ObjectOf(1);
        h.m_Manager->HideEntity(1);
        h.Drain();

        const EntityLogicType logic = c.otherLogic ? h.Logic<OtherLogic>() : h.Logic();
        // Calls the manager directly, since Show can only pass the default logic class.
        h.m_Manager->ShowEntity(2, logic, Harness::Asset(c.asset), c.group);
        h.Frame();

        ASSERT_TRUE(h.m_Manager->HasEntity(2)) << c.asset << " in " << c.group;
        EXPECT_EQ(h.ObjectOf(2) == first, c.reused) << c.asset << " in " << c.group;
        // A new instance starts its log with OnInit, a pooled one goes straight to OnShow, so the
        // first line confirms what the pointers say.
        EXPECT_EQ(h.Drain().front() == "2.OnInit", !c.reused) << c.asset << " in " << c.group;
    }
}

TEST(EntityManagerTest, ShowsCompleteInALaterUpdateHigherPriorityFirst) {
    Harness h;
    h.Show(1, "Soldier", "Character", 10);
    h.Show(2, "Horse", "Character", 90);

    // Only the manager is updated. Without an update of the resources no prefab has been
    // delivered, so both ids must remain loading.
    h.m_Manager->Update(0.25f, 0.25f);  // the assets have not arrived yet
    EXPECT_TRUE(h.Drain().empty());
    EXPECT_EQ(h.m_Manager->GetAllLoadingEntityIds(), (std::vector<int>{1, 2}));

    h.Frame();
    // Entity 2 has priority 90 against 10 and is shown first although it was asked for second.
    // Updates then run in the order of showing, not of ids.
    EXPECT_EQ(h.Drain(), (Log{"2.OnInit", "2.OnShow", "shown 2", "1.OnInit", "1.OnShow", "shown 1",  //
                              "2.OnUpdate", "1.OnUpdate"}));

    // Parsed prefabs are kept: these need no load, but still wait for the next update.
    h.Show(3, "Soldier", "Character", 0);
    h.Show(4, "Soldier", "Misc", 50);
    h.Show(5, "Horse", "Character", 50);
    EXPECT_TRUE(h.Drain().empty());
    h.m_Manager->Update(0.25f, 0.25f);
    const Log log = h.Drain();
    // Three shows log three lines each, which makes nine; the updates after them are cut off.
    // Shows 4 and 5 tie at priority 50 and keep the order of their requests, and 3 with priority 0
    // comes last.
    const Log shown(log.begin(), log.begin() + 9);
    EXPECT_EQ(shown, (Log{"4.OnInit", "4.OnShow", "shown 4", "5.OnInit", "5.OnShow", "shown 5", "3.OnInit",
                          "3.OnShow", "shown 3"}));
}

TEST(EntityManagerTest, HidingALoadingEntityCancelsItsShow) {
    Harness h;
    h.Show(1);
    EXPECT_TRUE(h.m_Manager->HideEntity(1));
    EXPECT_FALSE(h.m_Manager->IsLoadingEntity(1));
    h.Show(2);
    h.Show(3);
    // Shows 1, 2 and 3 all want the Soldier prefab. Cancelling show 1 did not start a second read
    // for the other two.
    EXPECT_EQ(h.m_Resources.LoadingCount(), 1) << "one read per asset, however many shows wait for it";
    h.m_Manager->HideAllLoadingEntities();
    h.Frame();
    EXPECT_TRUE(h.Drain().empty()) << "a cancelled show reports nothing";
    // No instance may have been created for a cancelled show, not even a silent one.
    EXPECT_EQ(h.m_Level->GetRootCount(), 0);

    // Cancelled while waiting for the update only (the prefab is parsed by now), and asked for again.
    h.Show(4);
    h.m_Manager->HideEntity(4);
    // Id 5 is requested, cancelled and requested again. Exactly one show must come out of it:
    // neither may the cancelled request revive, nor may it block the new one.
    h.Show(5);
    h.m_Manager->HideEntity(5);
    h.Show(5);
    h.Frame();
    EXPECT_EQ(h.Drain(), (Log{"5.OnInit", "5.OnShow", "shown 5", "5.OnUpdate"}));
    EXPECT_FALSE(h.m_Manager->HasEntity(4));
    EXPECT_FALSE(h.m_Manager->HideEntity(4)) << "neither shown nor loading any more";
}

TEST(EntityManagerTest, FailedShowsReportTheReasonAndLeaveNothing) {
    struct Case {
        int id;
        const char* asset;
        const char* group;
        const char* expected;  // part of the failure message
    };
    // Entity 7 (a Soldier) is already shown in each case.
    const Case cases[] = {
        // no such file under the asset roots
        {1, "Missing", "Character", "Assets/GameMain/Entities/Missing.prefab.json"},
        // a prefab with a bad field: the message names the field path
        {1, "Broken", "Character", "root/children/0/scale: expected an array of 3 numbers"},
        // a group nobody added
        {1, "Soldier", "Vehicles", "there is no entity group of that name"},
        // the id of a shown entity
        {7, "Horse", "Character", "an entity with this id is already shown"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.Show(7);
        h.Frame();
        // Remembered so that the end of the case can tell that entity 7 is still the same object,
        // even where the failed show asked for id 7 itself.
        engine::GameObject* existing = h.ObjectOf(7);
        h.Drain();
        const auto record = std::make_shared<Record>();

        h.Show(c.id, c.asset, c.group, 0, UserData::Shared(record));
        h.Frame();

        ASSERT_EQ(h.m_Failures.size(), 1u) << c.asset;
        const ShowEntityFailureInfo& failure = h.m_Failures.front();
        EXPECT_EQ(failure.entityId, c.id);
        EXPECT_EQ(failure.assetName, Harness::Asset(c.asset));
        EXPECT_EQ(failure.groupName, c.group);
        EXPECT_EQ(failure.userData.Get(), record.get());
        EXPECT_NE(failure.errorMessage.find(c.expected), std::string::npos) << failure.errorMessage;
        // The one root belongs to entity 7. A prefab that fails halfway, such as "Broken", must
        // not leave a partly built object in the level.
        EXPECT_EQ(h.m_Level->GetRootCount(), 1) << c.asset;
        EXPECT_EQ(h.m_Manager->GetEntityCount(), 1) << c.asset;
        EXPECT_EQ(h.ObjectOf(7), existing);
    }
}

TEST(EntityManagerTest, ShowingAnIdThatIsStillLoadingIsRefused) {
    Harness h;
    h.Show(1, "Soldier");
    h.Show(1, "Horse");
    h.Frame();
    // The refusal of the second show is logged ahead of the first show's lines, and the first goes
    // on undisturbed: the entity is a Soldier, not a Horse.
    EXPECT_EQ(h.Drain(), (Log{"failed 1", "1.OnInit", "1.OnShow", "shown 1", "1.OnUpdate"}));
    EXPECT_NE(h.m_Failures.at(0).errorMessage.find("already loading"), std::string::npos);
    EXPECT_EQ(h.ObjectOf(1)->GetName(), "Soldier");
}

TEST(EntityManagerTest, AttachesAtThePathBelowTheParentOrAtItsRoot) {
    struct Case {
        const char* path;
        // Given as an object name, since the log and NameOf describe a transform by the name of
        // its object.
        const char* at;  // the transform the child ends up under
    };
    const Case cases[] = {
        {"Body/Saddle", "Saddle"},  // a path of direct-child names
        {"", "Horse"},              // no path: the root
        {"Body/Stirrup", "Horse"},  // a path that leads nowhere: the root
        {"Saddle", "Horse"},        // a bare name that is not a direct child: the root
    };
    for (const Case& c : cases) {
        Harness h;
        h.Show(1, "Horse");
        h.Show(2, "Soldier");
        h.Frame();
        h.Drain();
        engine::Transform* child = h.ObjectOf(2)->GetTransform();
        // An offset other than zero makes the later check meaningful: at the origin, a pose that
        // was reset on attaching would look the same as one that was kept.
        child->SetLocalPosition(glm::vec3(3.0f, 0.0f, 0.0f));

        EXPECT_TRUE(h.m_Manager->AttachEntity(2, 1, c.path));

        const std::string at(c.at);
        // The child hears of the attachment first, then the parent. Both are given the transform
        // actually used, so a path that falls back to the root is logged as "Horse".
        EXPECT_EQ(h.Drain(), (Log{Cat({"2.OnAttachTo(1@", at, ")"}), Cat({"1.OnAttached(2@", at, ")"})}))
            << c.path;
        EXPECT_EQ(NameOf(child->GetParent()), at) << c.path;
        EXPECT_TRUE(child->IsChildOf(h.ObjectOf(1)->GetTransform()));
        EXPECT_EQ(child->GetLocalPosition(), glm::vec3(3.0f, 0.0f, 0.0f)) << "the local pose is kept";
        EXPECT_EQ(h.m_Manager->GetParentEntity(2), h.Get(1));
        EXPECT_EQ(h.m_Manager->GetChildEntities(1), (std::vector<EntityLogic*>{h.Get(2)}));
    }
}

TEST(EntityManagerTest, DetachingKeepsTheWorldPoseAndRefusalsChangeNothing) {
    Harness h;
    h.Show(1, "Horse");
    h.Show(2, "Soldier");
    h.Show(3, "Soldier");
    h.Frame();
    // Moving the parent makes the child's world position differ from its local one. Otherwise a
    // detach that kept the local pose would pass as well.
    h.ObjectOf(1)->GetTransform()->SetLocalPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    ASSERT_TRUE(h.m_Manager->AttachEntity(2, 1, "Body/Saddle"));
    h.Drain();
    const glm::vec3 worldPosition = h.ObjectOf(2)->GetTransform()->GetPosition();

    // Refused: itself, a loop through the parent chain, an entity that is not shown.
    EXPECT_FALSE(h.m_Manager->AttachEntity(2, 2));
    // Entity 2 already hangs below 1, so putting 1 under 2 would close a loop.
    EXPECT_FALSE(h.m_Manager->AttachEntity(1, 2));
    EXPECT_FALSE(h.m_Manager->AttachEntity(2, 99));
    EXPECT_FALSE(h.m_Manager->AttachEntity(99, 1));
    // A refused attach must run no callback, and 2 must still have 1 as its parent.
    EXPECT_TRUE(h.Drain().empty());
    EXPECT_EQ(h.m_Manager->GetParentEntity(2), h.Get(1));

    EXPECT_TRUE(h.m_Manager->DetachEntity(2));
    EXPECT_EQ(h.Drain(), (Log{"2.OnDetachFrom(1)", "1.OnDetached(2)"}));
    engine::Transform* child = h.ObjectOf(2)->GetTransform();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetGameObject()->GetScene(), h.m_Level);
    // Compared with a small tolerance because the world position is worked out again from
    // floating-point transforms when the parent is removed.
    EXPECT_LT(glm::length(child->GetPosition() - worldPosition), 1e-4f);
    EXPECT_EQ(h.m_Manager->GetParentEntity(2), nullptr);
    EXPECT_TRUE(h.m_Manager->GetChildEntities(1).empty());
    EXPECT_FALSE(h.m_Manager->DetachEntity(2)) << "no longer attached";

    // Attaching an attached entity elsewhere detaches it from the first parent.
    ASSERT_TRUE(h.m_Manager->AttachEntity(3, 1));
    h.Drain();
    ASSERT_TRUE(h.m_Manager->AttachEntity(3, 2));
    // The old link is fully undone, child first and then parent, before the new one is reported.
    // No path was given, so the new place is the root of entity 2.
    EXPECT_EQ(h.Drain(), (Log{"3.OnDetachFrom(1)", "1.OnDetached(3)", "3.OnAttachTo(2@Soldier)",
                              "2.OnAttached(3@Soldier)"}));
}

TEST(EntityManagerTest, HidingAParentHidesItsAttachedChildrenFirst) {
    Harness h;
    h.Show(1, "Horse");
    h.Show(2, "Soldier");
    h.Show(3, "Soldier", "Misc");
    h.Frame();
    ASSERT_TRUE(h.m_Manager->AttachEntity(2, 1, "Body/Saddle"));
    // Makes a chain of 3 under 2 under 1, with 3 in another group, so the hide has to go down two
    // levels and across groups.
    ASSERT_TRUE(h.m_Manager->AttachEntity(3, 2));
    h.Drain();

    h.m_Manager->HideEntity(1);

    // The deepest entity goes first. Each attached one is detached, hidden and recycled completely
    // before its parent's turn, so no entity is hidden while it still has children attached.
    EXPECT_EQ(h.Drain(), (Log{"3.OnDetachFrom(2)", "2.OnDetached(3)", "3.OnHide", "hidden 3", "3.OnRecycle",
                              "2.OnDetachFrom(1)", "1.OnDetached(2)", "2.OnHide", "hidden 2", "2.OnRecycle",
                              "1.OnHide", "hidden 1", "1.OnRecycle"}));
    EXPECT_EQ(h.m_Manager->GetEntityCount(), 0);
    EXPECT_EQ(h.m_Level->GetRootCount(), 0);
    // Entities 1 and 2 return to the Character pool and 3 to Misc: the group decides where an
    // instance waits, not the entity it was attached to.
    EXPECT_EQ(h.m_Manager->GetEntityGroup("Character")->GetPooledInstanceCount(), 2);
    EXPECT_EQ(h.m_Manager->GetEntityGroup("Misc")->GetPooledInstanceCount(), 1);
    // Each instance waits on its own under its group's root, not inside its former parent.
    EXPECT_EQ(h.m_Manager->GetEntityGroup("Character")->GetInstanceRoot()->GetChildCount(), 2);
}

TEST(EntityManagerTest, EntitiesDestroyedByASceneUnloadAreDropped) {
    Harness h;
    h.Show(1, "Horse");
    h.Show(2, "Soldier");
    h.Show(3, "Soldier");
    h.Frame();
    ASSERT_TRUE(h.m_Manager->AttachEntity(2, 1, "Body"));
    // Taken before the hide, because ObjectOf cannot find an entity that is no longer shown.
    engine::GameObject* pooled = h.ObjectOf(3);
    h.m_Manager->HideEntity(3);
    h.Drain();

    // The unload destroys the objects of 1 and 2, while the hidden instance of 3 waits in the
    // persistent scene. The checks that follow run before any Frame, so the manager must notice
    // the destruction at once.
    h.m_World.UnloadScene(h.m_Level);

    EXPECT_FALSE(h.m_Manager->HasEntity(1));
    EXPECT_FALSE(h.m_Manager->HasEntity(2));
    EXPECT_EQ(h.m_Manager->GetEntityCount(), 0);
    EXPECT_EQ(h.m_Manager->GetEntityGroup("Character")->GetEntityCount(), 0);
    // A dropped entity is unknown to the manager, so hiding it reports false and does not touch
    // its destroyed object.
    EXPECT_FALSE(h.m_Manager->HideEntity(2));
    h.Frame();
    EXPECT_TRUE(h.Drain().empty()) << "dropped entities get no callbacks";

    // The ids are free again, and the instance that waited in the persistent scene is still there.
    h.m_Level = h.m_World.CreateScene("Level 2");
    h.m_World.SetActiveScene(h.m_Level);
    h.Show(1, "Horse");
    h.Show(4, "Soldier");
    h.Frame();
    // The Horse died with the old level, so entity 1 begins with OnInit; entity 4 takes the
    // surviving Soldier and begins with OnShow.
    EXPECT_EQ(h.Drain(),
              (Log{"1.OnInit", "1.OnShow", "shown 1", "4.OnShow", "shown 4", "1.OnUpdate", "4.OnUpdate"}));
    EXPECT_EQ(h.ObjectOf(4), pooled);
    EXPECT_EQ(pooled->GetScene(), h.m_Level);
}

TEST(EntityManagerTest, UnusedInstancesBeyondTheCapacityOrPastTheirTimeAreReleased) {
    Harness h;
    // Released every second; one kept at most; five seconds of idleness at most.
    h.m_Manager->AddEntityGroup("Effect", 1.0f, 1, 5.0f, 0);
    for (int id = 1; id <= 3; ++id) {
        h.Show(id, "Soldier", "Effect");
    }
    h.Frame(0.25f);
    // Handles, unlike raw pointers, turn false when their object is destroyed, so they can be
    // tested safely after a release.
    std::vector<engine::Handle<engine::GameObject>> objects;
    for (int id = 1; id <= 3; ++id) {
        objects.emplace_back(h.ObjectOf(id));
        h.m_Manager->HideEntity(id);
    }
    EntityGroup* effects = h.m_Manager->GetEntityGroup("Effect");
    EXPECT_EQ(effects->GetPooledInstanceCount(), 3);

    // The frames so far add up to 0.25 + 0.5 = 0.75 seconds, below the interval of one second. The
    // pool may exceed its capacity until the interval is over.
    h.Frame(0.5f);
    EXPECT_EQ(effects->GetPooledInstanceCount(), 3) << "not yet the release interval";
    // Now 1.25 seconds have passed and the release runs: of three instances one may stay, so two
    // go, those hidden first.
    h.Frame(0.5f);
    EXPECT_EQ(effects->GetPooledInstanceCount(), 1) << "the oldest two beyond the capacity go";
    EXPECT_FALSE(objects[0]);
    EXPECT_FALSE(objects[1]);
    EXPECT_TRUE(objects[2]);

    // The last instance was hidden at 0.25 seconds, so it has now been idle for 1 + 2 = 3 seconds.
    // The next frame brings this to the limit of five.
    h.Frame(2.0f);
    EXPECT_EQ(effects->GetPooledInstanceCount(), 1);
    h.Frame(2.0f);
    EXPECT_EQ(effects->GetPooledInstanceCount(), 0) << "unused for five seconds";
    EXPECT_FALSE(objects[2]);
}

TEST(EntityManagerTest, UpdateToleratesShowsAndHidesFromInsideCallbacks) {
    Harness h;
    for (int id = 1; id <= 3; ++id) {
        h.Show(id);
    }
    h.Frame();
    h.Drain();
    // Entity 1 updates first, so its hook changes the set of entities while the manager is still
    // going through it.
    h.Get(1)->onUpdate = [&h] {
        h.m_Manager->HideEntity(2);
        h.Show(4);
    };

    h.Frame();
    // Entity 2 was hidden before its turn and gets no OnUpdate, but 3 behind it is not skipped.
    EXPECT_EQ(h.Drain(), (Log{"1.OnUpdate", "2.OnHide", "hidden 2", "2.OnRecycle", "3.OnUpdate"}));
    EXPECT_TRUE(h.m_Manager->IsLoadingEntity(4)) << "shown in the next update, not this one";

    h.Frame();
    // Entity 4 takes over the instance 2 left in the pool, hence no OnInit, and joins the end of
    // the update order.
    EXPECT_EQ(h.Drain(), (Log{"4.OnShow", "shown 4", "1.OnUpdate", "3.OnUpdate", "4.OnUpdate"}));
}

TEST(EntityManagerTest, DestroyingTheManagerHidesEverythingAsAShutdown) {
    Harness h;
    h.Show(1, "Horse");
    h.Show(2, "Soldier");
    h.Show(3, "Soldier");
    h.Frame();
    ASSERT_TRUE(h.m_Manager->AttachEntity(2, 1));
    // Puts one instance in the pool, so the shutdown has to deal with attached, shown and pooled
    // instances together.
    h.m_Manager->HideEntity(3);
    h.Drain();

    h.m_Manager.reset();

    // Compared with an ordinary hide, there are no "hidden" notifications and no OnRecycle, and
    // OnHide is told of the shutdown. The attached child still goes before its parent, and the
    // pooled instance of 3 gets no callback.
    EXPECT_EQ(h.Drain(),
              (Log{"2.OnDetachFrom(1)", "1.OnDetached(2)", "2.OnHide(shutdown)", "1.OnHide(shutdown)"}));
    EXPECT_EQ(h.m_Level->GetRootCount(), 0);
    EXPECT_EQ(h.m_World.GetPersistentScene()->GetRootCount(), 0) << "group roots and pooled instances go too";
}

}  // namespace
}  // namespace framework
