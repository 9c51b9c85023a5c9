/*
 * Checks which scene a new object lands in, what goes away when a scene is unloaded or the world
 * is destroyed, and in which order. Probes on the objects write their lifecycle calls to a shared
 * log. The log is drained after setup, so the comparison that follows sees teardown calls alone.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/Probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tervane::test::Drain;
using tervane::test::Probe;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST(Scenes, UnloadDestroysTheirObjectsAndSparesThePersistentOne) {
    engine::World world;
    std::vector<std::string> log;
    engine::GameObject* entry = world.CreateGameObject("GameEntry");
    EXPECT_EQ(entry->GetScene(), world.GetPersistentScene()) << "the default scene at start";

    engine::Scene* menu = world.CreateScene("Menu");
    engine::Scene* main = world.CreateScene("Main");
    EXPECT_NE(menu->GetHandle(), main->GetHandle());
    EXPECT_EQ(world.GetScenes(), (std::vector<engine::Scene*>{menu, main}));
    // From here on, objects created without an explicit scene land in Main instead of the
    // persistent scene.
    world.SetActiveScene(main);

    engine::GameObject* player = world.CreateGameObject("Player");
    engine::GameObject* rider = world.CreateGameObject("Rider", player->GetTransform());
    engine::GameObject* keeper = world.CreateGameObject("Keeper");
    EXPECT_EQ(rider->GetScene(), main);
    player->AddComponent<Probe>("player", log);
    rider->AddComponent<Probe>("rider", log);
    // Unloading may create objects in the dying scene; they go with it.
    rider->GetComponent<Probe>()->onDestroy = [&world, player] {
        // This runs in the middle of the unload, under a parent that is itself being destroyed.
        // Late carries no probe, so it adds nothing to the log.
        world.CreateGameObject("Late", player->GetTransform());
    };
    world.DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->GetScene(), world.GetPersistentScene());
    Drain(log);

    // Taken while the objects are alive: after the unload the raw pointers must not be
    // dereferenced, whereas a handle can still be tested.
    engine::Handle<engine::GameObject> playerHandle(player);
    engine::Handle<engine::Scene> mainHandle(main);
    EXPECT_TRUE(world.UnloadScene(main));
    // The whole hierarchy is disabled before any of it is destroyed, parent first in both passes.
    EXPECT_THAT(Drain(log),
                ElementsAre("player.OnDisable", "rider.OnDisable", "player.OnDestroy", "rider.OnDestroy"));
    EXPECT_FALSE(playerHandle);
    EXPECT_FALSE(mainHandle);
    EXPECT_EQ(world.GetScenes(), (std::vector<engine::Scene*>{menu}));
    EXPECT_EQ(world.GetActiveScene(), menu) << "the newest remaining scene takes over";

    EXPECT_FALSE(world.UnloadScene(world.GetPersistentScene()));
    EXPECT_TRUE(world.UnloadScene(menu));
    EXPECT_EQ(world.GetActiveScene(), world.GetPersistentScene());
    EXPECT_THAT(world.GetPersistentScene()->GetRootGameObjects(), UnorderedElementsAre(entry, keeper));
    EXPECT_EQ(world.GetSceneByName("DontDestroyOnLoad"), world.GetPersistentScene());
    EXPECT_EQ(world.GetSceneByName("Main"), nullptr);
}

TEST(Scenes, DestroyingTheWorldTearsEverythingDown) {
    // Declared outside the block because the probes still write to it while the world is being
    // destroyed.
    std::vector<std::string> log;
    {
        engine::World world;
        world.SetActiveScene(world.CreateScene("Main"));
        world.CreateGameObject("Level")->AddComponent<Probe>("level", log);
        // Main is active, so the persistent scene has to be named here. Its objects are torn down
        // after those of Main.
        world.CreateGameObject("Entry", nullptr, world.GetPersistentScene())
            ->AddComponent<Probe>("entry", log);
        Drain(log);
    }
    EXPECT_THAT(log, ElementsAre("level.OnDisable", "level.OnDestroy", "entry.OnDisable", "entry.OnDestroy"));
}

}  // namespace
