/*
 * Pins down which callbacks a behaviour gets, and in what order, from being added to being
 * destroyed. Probes write "label.Callback" lines into a shared log, and Drain hands these over and
 * empties it, so each check sees only what happened since the last one. The tests drive the
 * world's phases by hand; deferred destruction is carried out in EndFrame, while the immediate
 * forms act within the call. Later tests change the world from inside callbacks and watch the hook
 * that reports stopped behaviours.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/Probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tervane::test::Drain;
using tervane::test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public ::testing::Test {
protected:
    // Probes of one test share one log, so their lines stand in the order of the calls across all
    // objects.
    Probe* AddProbe(engine::GameObject* object, const std::string& label) {
        return object->AddComponent<Probe>(label, m_Log);
    }

    // One whole frame in the order the tests expect. A pending Start runs ahead of the first
    // phase, and EndFrame comes last because it carries out the destroys asked for during the
    // frame.
    void Frame() {
        m_World.FixedUpdateBehaviours();
        m_World.UpdateBehaviours();
        m_World.LateUpdateBehaviours();
        m_World.EndFrame();
    }

    // The log outlives the world: the world's objects still write to it as they are destroyed.
    std::vector<std::string> m_Log;
    engine::World m_World;
};

TEST_F(Lifecycle, RunsInOrderFromAddToDestroy) {
    engine::GameObject* object = m_World.CreateGameObject("Rider");
    Probe* probe = AddProbe(object, "p");
    EXPECT_THAT(Drain(m_Log), ElementsAre("p.Awake", "p.OnEnable")) << "adding to an active object";

    Frame();
    EXPECT_THAT(Drain(m_Log), ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
    Frame();
    EXPECT_THAT(Drain(m_Log), ElementsAre("p.FixedUpdate", "p.Update", "p.LateUpdate")) << "Start runs once";

    // Taken while the probe is alive: after EndFrame the raw pointer dangles, whereas the handle
    // turns false.
    engine::Handle<Probe> handle(probe);
    m_World.Destroy(object);
    m_World.UpdateBehaviours();
    EXPECT_THAT(Drain(m_Log), ElementsAre("p.Update")) << "Destroy waits for the end of the frame";
    m_World.EndFrame();
    EXPECT_THAT(Drain(m_Log), ElementsAre("p.OnDisable", "p.OnDestroy"));
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, WaitsForActivationAndEnabling) {
    engine::GameObject* object = m_World.CreateGameObject("Camp");
    // Switched off before the probes are added, since adding to an active object would call Awake
    // at once.
    object->SetActive(false);
    Probe* enabled = AddProbe(object, "on");
    Probe* disabled = AddProbe(object, "off");
    disabled->SetEnabled(false);
    Frame();
    EXPECT_THAT(Drain(m_Log), IsEmpty()) << "nothing runs on an inactive object";

    object->SetActive(true);
    EXPECT_THAT(Drain(m_Log), ElementsAre("on.Awake", "on.OnEnable", "off.Awake"))
        << "Awake comes with activation even for a disabled behaviour";
    Frame();
    EXPECT_THAT(Drain(m_Log), ElementsAre("on.Start", "on.FixedUpdate", "on.Update", "on.LateUpdate"));

    disabled->SetEnabled(true);
    EXPECT_THAT(Drain(m_Log), ElementsAre("off.OnEnable"));
    Frame();
    EXPECT_THAT(Drain(m_Log), ElementsAre("off.Start", "on.FixedUpdate", "off.FixedUpdate", "on.Update",
                                          "off.Update", "on.LateUpdate", "off.LateUpdate"))
        << "a late Start still comes before the behaviour's first update";
    EXPECT_TRUE(enabled->IsActiveAndEnabled());
}

TEST_F(Lifecycle, DeactivatingAParentDisablesOnlyWhatWasRunningBelow) {
    engine::GameObject* parent = m_World.CreateGameObject("Body");
    engine::GameObject* child = m_World.CreateGameObject("Saddle", parent->GetTransform());
    engine::GameObject* hidden = m_World.CreateGameObject("Hidden", parent->GetTransform());
    hidden->SetActive(false);
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    AddProbe(child, "idle")->SetEnabled(false);
    AddProbe(hidden, "hidden");
    // Drops the Awake and OnEnable lines of the setup, so the checks below show only the effect of
    // the parent's flag.
    Drain(m_Log);

    // The idle probe is disabled and the hidden one has never been awoken, so neither has an
    // OnEnable that would need its OnDisable.
    parent->SetActive(false);
    EXPECT_THAT(Drain(m_Log), ElementsAre("parent.OnDisable", "child.OnDisable"));
    // The first answer takes the parents into account, the second is the child's own flag, which
    // the parent's change leaves alone.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_THAT(Drain(m_Log), ElementsAre("parent.OnEnable", "child.OnEnable")) << "no second Awake";

    // This object was inactive when its probe was added, so this is its first activation and
    // brings the Awake that the parent's return did not.
    hidden->SetActive(true);
    EXPECT_THAT(Drain(m_Log), ElementsAre("hidden.Awake", "hidden.OnEnable"));
}

TEST_F(Lifecycle, CallbacksThatChangeStateKeepCallsPaired) {
    // An Awake that deactivates its own object: no OnEnable, hence no OnDisable either.
    engine::GameObject* shy = m_World.CreateGameObject("Shy");
    // The object sleeps while its probe is added, which leaves time to set onAwake before Awake
    // runs. The second part does the same for onEnable.
    shy->SetActive(false);
    Probe* probe = AddProbe(shy, "shy");
    probe->onAwake = [shy] { shy->SetActive(false); };
    shy->SetActive(true);
    EXPECT_THAT(Drain(m_Log), ElementsAre("shy.Awake"));
    // The call made inside Awake wins over the outer SetActive(true) that set it off.
    EXPECT_FALSE(shy->ActiveSelf());

    // An OnEnable that disables the behaviour again gets its OnDisable straight away.
    engine::GameObject* flicker = m_World.CreateGameObject("Flicker");
    flicker->SetActive(false);
    Probe* flickering = AddProbe(flicker, "flicker");
    flickering->onEnable = [flickering] { flickering->SetEnabled(false); };
    flicker->SetActive(true);
    EXPECT_THAT(Drain(m_Log), ElementsAre("flicker.Awake", "flicker.OnEnable", "flicker.OnDisable"));
    // Disabled again before its first frame, the behaviour gets no Start either.
    Frame();
    EXPECT_THAT(Drain(m_Log), IsEmpty());
}

// What a behaviour ("a", first in the update order) can reach during its Update: the others and a way to add
// more.
struct Cast {
    engine::World* world;
    engine::GameObject* objectB;
    Probe* b;
    Probe* c;
    // The actions in the table capture nothing and so cannot reach the row's log; this function
    // carries it for them.
    std::function<Probe*(engine::GameObject*, const std::string&)> addProbe;
};

// Each row builds a fresh world with a, b and c on objects of their own, lets a's Update change
// something, and compares the log of that update and of the next one.
TEST_F(Lifecycle, ChangesDuringUpdateNeitherSkipNorRepeat) {
    struct Case {
        const char* shows;
        std::function<void(Cast&)> action;
        std::vector<std::string> sameFrame;
        std::vector<std::string> nextFrame;
    };
    // columns: what the row shows, what a.Update does, log of that frame's Update and EndFrame, log of the
    // next UpdateBehaviours
    const Case cases[] = {
        {"deferred destroy of a later one: it still updates once, then goes at the end of the frame",
         [](Cast& s) { s.world->Destroy(s.objectB); },
         {"a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy"},
         {"a.Update", "c.Update"}},
        {"immediate destroy of a later one: it is skipped, the rest still run",
         [](Cast& s) { s.world->DestroyImmediate(s.objectB); },
         {"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update"},
         {"a.Update", "c.Update"}},
        {"immediate removal of a later component only",
         [](Cast& s) { s.world->DestroyComponentImmediate(s.c); },
         {"a.Update", "c.OnDisable", "c.OnDestroy", "b.Update"},
         {"a.Update", "b.Update"}},
        {"a behaviour added during the loop wakes at once but starts next frame",
         [](Cast& s) { s.addProbe(s.objectB, "d"); },
         {"a.Update", "d.Awake", "d.OnEnable", "b.Update", "c.Update"},
         {"d.Start", "a.Update", "b.Update", "c.Update", "d.Update"}},
        {"disable then re-enable of a later one: updated once",
         [](Cast& s) {
             // Both calls take effect at once, inside a's Update, so their lines come before
             // b.Update.
             s.b->SetEnabled(false);
             s.b->SetEnabled(true);
         },
         {"a.Update", "b.OnDisable", "b.OnEnable", "b.Update", "c.Update"},
         {"a.Update", "b.Update", "c.Update"}},
        {"deactivating a later object stops its update this frame",
         [](Cast& s) { s.objectB->SetActive(false); },
         {"a.Update", "b.OnDisable", "c.Update"},
         {"a.Update", "c.Update"}},
    };
    for (const Case& c : cases) {
        // Local to the row, so nothing carries over from one case to the next. As in the fixture,
        // the log is declared before the world because probes still write to it while the world is
        // torn down.
        std::vector<std::string> log;
        engine::World world;
        engine::GameObject* objectA = world.CreateGameObject("A");
        engine::GameObject* objectB = world.CreateGameObject("B");
        engine::GameObject* objectC = world.CreateGameObject("C");
        Probe* a = objectA->AddComponent<Probe>("a", log);
        Cast scene{&world, objectB, objectB->AddComponent<Probe>("b", log),
                   objectC->AddComponent<Probe>("c", log),
                   [&log](engine::GameObject* object, const std::string& label) {
                       return object->AddComponent<Probe>(label, log);
                   }};
        // Uses up the first Start of all three probes. Clearing the log then leaves only what the
        // action causes.
        world.UpdateBehaviours();
        log.clear();

        // Lets the action run in the first of the two updates only. Without it the second would
        // act again, for instance adding another "d" in the fourth row.
        bool acted = false;
        a->onUpdate = [&] {
            if (!acted) {
                acted = true;
                c.action(scene);
            }
        };
        world.UpdateBehaviours();
        // Carries out the deferred destroy of the first row, which is why b.OnDisable and
        // b.OnDestroy follow c.Update there.
        world.EndFrame();
        EXPECT_EQ(Drain(log), c.sameFrame) << c.shows;
        // UpdateBehaviours runs pending Starts itself, without a fixed update before it: in the
        // fourth row d.Start precedes even a.Update.
        world.UpdateBehaviours();
        EXPECT_EQ(Drain(log), c.nextFrame) << c.shows;
    }
}

TEST_F(Lifecycle, DestroyReachesEveryBehaviourBelowOnce) {
    engine::GameObject* root = m_World.CreateGameObject("Camp");
    engine::GameObject* leader = m_World.CreateGameObject("Leader", root->GetTransform());
    engine::GameObject* reserve = m_World.CreateGameObject("Reserve", root->GetTransform());
    // Inactive before its probe is added, so that probe is never awoken and serves as the sleeping
    // case.
    reserve->SetActive(false);
    AddProbe(root, "root");
    AddProbe(leader, "leader");
    Probe* asleep = AddProbe(reserve, "asleep");
    std::vector<engine::Behaviour*> hooked;
    // The hook holds a reference to a local while the world outlives the test body, so the test
    // destroys all its behaviours before it returns.
    m_World.SetBehaviourDisabledHook(
        [&hooked](engine::Behaviour* behaviour) { hooked.push_back(behaviour); });
    Drain(m_Log);

    // Destroy twice in one frame and once more from a callback: still one teardown.
    m_World.Destroy(root);
    m_World.Destroy(root);
    Probe* leaderProbe = leader->GetComponent<Probe>();
    // Asks for the destruction of a tree that is already being torn down; the expected log shows
    // leader.OnDestroy only once.
    leaderProbe->onDestroy = [this, root] { m_World.Destroy(root); };
    m_World.EndFrame();
    EXPECT_THAT(Drain(m_Log),
                ElementsAre("root.OnDisable", "leader.OnDisable", "root.OnDestroy", "leader.OnDestroy"))
        << "a behaviour never awoken gets no OnDestroy";
    // Disabled twice (root, leader), destroyed three times (root, leader and the sleeping one).
    EXPECT_EQ(hooked.size(), 5u);
    // Compared as an address only, because the probe itself is gone by now.
    EXPECT_EQ(hooked.back(), asleep);
    EXPECT_TRUE(m_World.GetActiveScene()->GetRootGameObjects().empty());
}

TEST_F(Lifecycle, DisabledHookFollowsEveryWayOfStopping) {
    engine::GameObject* object = m_World.CreateGameObject("Player");
    Probe* probe = AddProbe(object, "p");
    std::vector<std::string> stops;
    // The cast holds because this world contains no behaviours other than Probes. The sign records
    // whether the behaviour still counted as running when the hook was called; "-" means that its
    // state had already changed.
    m_World.SetBehaviourDisabledHook([&stops](engine::Behaviour* behaviour) {
        stops.push_back(static_cast<Probe*>(behaviour)->Label() +
                        (behaviour->IsActiveAndEnabled() ? "+" : "-"));
    });

    probe->SetEnabled(false);
    probe->SetEnabled(true);
    object->SetActive(false);
    object->SetActive(true);
    probe->SetEnabled(true);  // no change, no call
    m_World.DestroyComponent(probe);
    m_World.EndFrame();
    // One call comes from SetEnabled(false) and one from SetActive(false). The last two belong to
    // the destruction, which reports once for disabling and once for destroying.
    EXPECT_THAT(stops, ElementsAre("p-", "p-", "p-", "p-"));
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, TransformCannotBeDestroyedAlone) {
    engine::GameObject* object = m_World.CreateGameObject("Keep");
    // Tries the deferred and the immediate way; EndFrame then gives the deferred request its
    // chance to act.
    m_World.DestroyComponent(object->GetTransform());
    m_World.DestroyComponentImmediate(object->GetTransform());
    m_World.EndFrame();
    ASSERT_NE(object->GetTransform(), nullptr);
    // Every component matches the base type, so the one that is left is the Transform itself.
    EXPECT_EQ(object->GetComponents<engine::Component>().size(), 1u);
}

}  // namespace
