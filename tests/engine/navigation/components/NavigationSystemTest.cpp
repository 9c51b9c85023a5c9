/*
 * Bakes navigation meshes from scenes built in code and checks what becomes of the agents before,
 * during and after. The tests add surface boxes and agents, bake through BuildFromScene or the
 * fixture's Bake, let frames pass with RunFor or RunUntil, and read back positions and counts.
 * GetAgentCount includes agents still waiting for a mesh, while CrowdSize covers those placed on
 * one, and several checks turn on that difference. Agents may be added before or after a bake,
 * since a bake also takes in those that were waiting.
 */
#include "engine/math/Math.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/components/NavMeshAgent.h"
#include "engine/navigation/components/NavMeshSurfaceBox.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "tests/engine/navigation/NavTestArena.h"
#include "tests/engine/navigation/components/NavArenaScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::NavArea;
using engine::NavMeshAgent;
using navtest::HorizontalDistance;

class NavigationSystemTest : public navcomptest::NavArenaScene {};

TEST_F(NavigationSystemTest, BakesWithoutGroundToWalkFailNamingTheScene) {
    struct Case {
        const char* name;
        std::function<void(engine::Scene&)> build;  // fills the empty scene
        const char* expected;                       // the error says this after the scene's name
    };
    // Shared by the cases where no usable walkable box remains, whether it is missing, switched
    // off or without volume.
    const char* const noGroundBox = "no enabled NavMeshSurfaceBox with area Walkable";
    const Case cases[] = {
        // nothing at all to stand on
        {"empty scene", [](engine::Scene&) {}, noGroundBox},
        // rocks are not ground
        {"obstacles only",
         [this](engine::Scene& scene) {
             AddBox("Rock", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, NavArea::Obstacle, &scene);
         },
         noGroundBox},
        // ground switched off in the level is left out
        {"ground component disabled",
         [this](engine::Scene& scene) {
             AddBox("Ground", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, NavArea::Walkable, &scene)
                 ->GetComponent<engine::NavMeshSurfaceBox>()
                 ->SetEnabled(false);
         },
         noGroundBox},
        {"ground object inactive",
         [this](engine::Scene& scene) {
             AddBox("Ground", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, NavArea::Walkable, &scene)
                 ->SetActive(false);
         },
         noGroundBox},
        // ground lying under a parent squashed flat has no size in the world
        {"ground flattened by its parent",
         [this](engine::Scene& scene) {
             engine::GameObject* flat = World().CreateGameObject("Flat", nullptr, &scene);
             // The box's own size is positive on every axis, but its world height is 0.2 * 0 = 0.
             flat->GetTransform()->SetLocalScale({1.0f, 0.0f, 1.0f});
             AddBox("Ground", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, NavArea::Walkable, &scene)
                 ->GetTransform()
                 ->SetParent(flat->GetTransform());
         },
         noGroundBox},
        // ground there is, but the bake finds nothing to stand on: its own message follows the scene's name
        {"ground smaller than an agent",
         [this](engine::Scene& scene) {
             // This box does count as walkable ground, so the failure comes from the bake itself.
             // The expected text begins with the quote that closes the scene's name, which pins
             // the message directly behind it.
             AddBox("Ground", {0.0f, -0.1f, 0.0f}, {0.6f, 0.2f, 0.6f}, NavArea::Walkable, &scene);
         },
         "': no walkable area is left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case keeps one case's boxes out of the next, and its name, such as
        // "Level 7 empty scene", is what the error must quote.
        engine::Scene* scene = World().CreateScene(std::string("Level 7 ").append(c.name));
        c.build(*scene);
        const engine::NavigationBakeResult result = m_System.BuildFromScene(*scene);
        EXPECT_FALSE(result);
        EXPECT_NE(result.Error.find(std::string("'Level 7 ").append(c.name).append("'")), std::string::npos)
            << result.Error;
        EXPECT_NE(result.Error.find(c.expected), std::string::npos) << result.Error;
        // No case bakes successfully, so the shared system must still be without a mesh after each
        // one.
        EXPECT_FALSE(m_System.HasMesh());
        World().UnloadScene(scene);
    }
}

TEST_F(NavigationSystemTest, AFailedBakeKeepsTheMeshAndCrowdItHad) {
    AddArena();
    Bake();
    NavMeshAgent* agent = AddAgent("Rider", {-10.0f, 0.0f, -10.0f});
    const glm::vec3 destination(10.0f, 0.0f, -10.0f);
    ASSERT_TRUE(agent->SetDestination(destination));
    // Kept for its address: the failed bake has to leave this very mesh in place, not an equal one
    // built again.
    const engine::NavMesh* mesh = m_System.GetMesh();

    engine::Scene* empty = World().CreateScene("Empty");
    EXPECT_FALSE(m_System.BuildFromScene(*empty));
    EXPECT_EQ(m_System.GetMesh(), mesh);
    EXPECT_EQ(m_System.GetBakedScene(), m_Scene);
    // The path set before the failed bake must still be walked to its end. The distance check
    // below tells arrival apart from a path that was merely dropped.
    EXPECT_TRUE(RunUntil(10.0f, [&] { return !agent->HasPath(); }));
    EXPECT_LT(HorizontalDistance(agent->Position(), destination), 0.1f);
}

TEST_F(NavigationSystemTest, SurfaceBoxesArePlacedByTheirWorldTransform) {
    AddBox("Ground", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, NavArea::Walkable);
    // A wall 12 long along its local x, 1 thick, turned a quarter about y and scaled up by its parent,
    // so that it runs along world z; its centre field lifts it onto the floor.
    engine::GameObject* parent = World().CreateGameObject("Walls", nullptr, m_Scene);
    parent->GetTransform()->SetPosition({10.0f, 0.0f, 10.0f});
    parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    engine::GameObject* wall = World().CreateGameObject("Wall", parent->GetTransform());
    wall->GetTransform()->SetLocalRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    // Doubled by the parent, the box measures 12 x 2 x 1 and its centre rises to y = 1, so it
    // stands on the floor. After the quarter turn about (10, 0, 10) it covers x from 9.5 to 10.5
    // and z from 4 to 16.
    wall->AddComponent<engine::NavMeshSurfaceBox>(engine::NavMeshSurfaceBoxSettings{
        .size = {6.0f, 1.0f, 0.5f}, .center = {0.0f, 0.5f, 0.0f}, .area = NavArea::Obstacle});
    const engine::NavigationBakeResult result = m_System.BuildFromScene(*m_Scene);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_EQ(result.WalkableBoxCount, 1);
    EXPECT_EQ(result.ObstacleBoxCount, 1);

    const engine::NavMesh& mesh = *m_System.GetMesh();
    // Both points lie 5 from the wall's centre, within its half length of 6. Unscaled it would
    // reach only 3, so they catch a lost scale as well as a lost turn.
    EXPECT_FALSE(mesh.IsOnMesh({10.0f, 0.0f, 15.0f}));  // inside the turned wall
    EXPECT_FALSE(mesh.IsOnMesh({10.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(mesh.IsOnMesh({15.0f, 0.0f, 10.0f}));  // where it would stand unturned
    EXPECT_TRUE(mesh.IsOnMesh({12.0f, 0.0f, 10.0f}));  // beside it: one unit thick, not two
}

TEST_F(NavigationSystemTest, AgentsWaitingForABakeJoinTheCrowdOnceItIsThere) {
    AddArena();
    // Started 3 above the floor, so that being put down by the bake is visible in y.
    NavMeshAgent* early = AddAgent("Early", {-10.0f, 3.0f, -10.0f});
    NavMeshAgent* faraway = AddAgent("Faraway", {100.0f, 0.0f, 100.0f});
    EXPECT_EQ(m_System.GetAgentCount(), 2);
    EXPECT_FALSE(early->IsOnNavMesh());
    EXPECT_FALSE(early->SetDestination({10.0f, 0.0f, -10.0f}));
    RunFor(0.5f);
    // Exact equality, because frames must not move a waiting agent at all.
    EXPECT_EQ(early->Position(), glm::vec3(-10.0f, 3.0f, -10.0f));

    Bake();
    EXPECT_EQ(CrowdSize(), 1);
    ASSERT_TRUE(early->IsOnNavMesh());
    // Put down on the floor below it at once.
    EXPECT_LT(HorizontalDistance(early->Position(), {-10.0f, 0.0f, -10.0f}), 0.01f);
    EXPECT_NEAR(early->Position().y, 0.0f, navtest::HeightTolerance);
    // Too far from the mesh to join: it waits until warped onto it.
    EXPECT_FALSE(faraway->IsOnNavMesh());
    // Warping puts a waiting agent into the crowd at once, with no further bake or frame needed.
    ASSERT_TRUE(faraway->Warp({15.0f, 0.0f, 15.0f}));
    EXPECT_TRUE(faraway->IsOnNavMesh());
    EXPECT_EQ(CrowdSize(), 2);
}

TEST_F(NavigationSystemTest, ARebakeReplacesMeshAndCrowdAndPutsTheAgentsBack) {
    AddArena();
    Bake();
    NavMeshAgent* walker = AddAgent("Walker", {-10.0f, 0.0f, -10.0f});
    NavMeshAgent* sentry = AddAgent("Sentry", {-10.0f, 0.0f, 10.0f});
    const glm::vec3 destination(10.0f, 0.0f, -10.0f);
    ASSERT_TRUE(walker->SetDestination(destination));
    ASSERT_TRUE(sentry->SetDestination({10.0f, 0.0f, 10.0f}));
    // Sentry has a destination but is held, while Walker is under way, so the rebake has both a
    // path and a stop to carry over.
    sentry->SetStopped(true);
    RunFor(1.0f);
    const glm::vec3 walkerAt = walker->Position();
    const glm::vec3 sentryAt = sentry->Position();
    const engine::NavMesh* oldMesh = m_System.GetMesh();

    Bake();
    // The old mesh has been replaced, so oldMesh is only an address to compare and must not be
    // read through.
    EXPECT_NE(m_System.GetMesh(), oldMesh);
    EXPECT_EQ(CrowdSize(), 2);
    EXPECT_LT(HorizontalDistance(walker->Position(), walkerAt), 0.01f);
    EXPECT_TRUE(walker->HasPath());
    // The id is asked for again after the rebake, because it has to name the agent in the new
    // crowd.
    EXPECT_TRUE(m_System.GetCrowd()->IsStopped(sentry->GetAgentId()));
    EXPECT_TRUE(RunUntil(10.0f, [&] { return !walker->HasPath(); }));
    EXPECT_LT(HorizontalDistance(walker->Position(), destination), 0.1f);
    // Checked after Walker's whole trip, so the stop has had time to fail if it did not hold in
    // the new crowd.
    EXPECT_LT(HorizontalDistance(sentry->Position(), sentryAt), 0.01f);
}

TEST_F(NavigationSystemTest, UnloadingTheBakedSceneDropsItsMeshAndItsAgents) {
    AddArena();
    Bake();
    AddAgent("Soldier", {-10.0f, 0.0f, -10.0f});
    // Player belongs to the persistent scene and so survives the unload below, while Soldier goes
    // with m_Scene.
    NavMeshAgent* player = AddAgent("Player", {10.0f, 0.0f, 10.0f}, {}, World().GetPersistentScene());
    EXPECT_EQ(CrowdSize(), 2);

    // m_Scene must not be used from here on, which is why the next level is passed to AddArena and
    // Bake explicitly.
    World().UnloadScene(m_Scene);
    RunFor(navcomptest::FrameSeconds);
    EXPECT_FALSE(m_System.HasMesh());
    EXPECT_EQ(m_System.GetBakedScene(), nullptr);
    // Player stays registered although it has no mesh, and that is what lets the next bake take it
    // in.
    EXPECT_EQ(m_System.GetAgentCount(), 1);
    EXPECT_FALSE(player->IsOnNavMesh());
    const glm::vec3 playerAt = player->Position();

    // The next level comes in: the survivor joins its crowd where it stands.
    engine::Scene* next = World().CreateScene("Next");
    AddArena(next);
    Bake(next);
    EXPECT_EQ(CrowdSize(), 1);
    EXPECT_TRUE(player->IsOnNavMesh());
    EXPECT_LT(HorizontalDistance(player->Position(), playerAt), 0.01f);
}

TEST_F(NavigationSystemTest, AgentsAndFrameOutliveTheSystemQuietly) {
    // A system of its own, held by pointer, so that it can be destroyed while the engine and the
    // agent live on.
    auto system = std::make_unique<engine::NavigationSystem>();
    system->Install(m_Engine);
    AddArena();
    ASSERT_TRUE(system->BuildFromScene(*m_Scene));
    engine::GameObject* object = World().CreateGameObject("Rider", nullptr, m_Scene);
    // The agent is added by hand to tie it to this system instead of the fixture's.
    NavMeshAgent* agent = object->AddComponent<NavMeshAgent>(*system);
    ASSERT_TRUE(agent->SetDestination({10.0f, 0.0f, 10.0f}));
    RunFor(0.2f);
    const glm::vec3 leftAt = agent->Position();

    system.reset();
    // The engine keeps running frames after the system it was installed in is gone; they must
    // neither fail nor move the agent.
    RunFor(0.2f);
    EXPECT_EQ(agent->Position(), leftAt);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({-10.0f, 0.0f, 10.0f}));
    // Switching off and on and then being destroyed must each work without a system to turn to.
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    World().DestroyImmediate(object);
}

}  // namespace
