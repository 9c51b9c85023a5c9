/*
 * Bakes a scene's surface boxes into a navigation mesh, runs a crowd on it and keeps the list of
 * enabled agents. Agents enlist whether or not a mesh exists; Place puts them into the crowd when
 * they enlist or at the next bake. Each frame Update takes in transforms changed by code, advances
 * the crowd and writes the poses back. The crowd is built on the mesh, so the two are created and
 * dropped together, and agents forget their ids whenever that happens.
 */
#include "engine/navigation/components/NavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/components/NavMeshAgent.h"
#include "engine/navigation/components/NavMeshSurfaceBox.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

namespace {

// "Level/Props/Crate": names the object in a log line so that a level designer can find it.
std::string ObjectPath(const GameObject& object) {
    // Walks up the parents and puts each name in front: "Crate" becomes "Props/Crate", then
    // "Level/Props/Crate".
    std::string path = object.GetName();
    for (const Transform* parent = object.GetTransform()->GetParent(); parent; parent = parent->GetParent()) {
        std::string prefix = parent->GetGameObject()->GetName();
        prefix.append("/");
        path.insert(0, prefix);
    }
    return path;
}

std::string SceneError(const Scene& scene, std::string_view message) {
    std::string error("navigation bake of scene '");
    error.append(scene.GetName());
    error.append("': ");
    error.append(message);
    return error;
}

}  // namespace

NavigationSystem::NavigationSystem(const NavMeshBuildSettings& buildSettings)
    : m_BuildSettings(buildSettings) {}

NavigationSystem::~NavigationSystem() {
    // Agents outliving the system must not keep ids into a crowd that is about to go.
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get()) {
            agent->LeaveCrowd();
        }
    }
    m_Crowd.reset();
}

// The current mesh and crowd stay in use until the new mesh has been built, so a failed bake
// changes nothing for the agents.
NavigationBakeResult NavigationSystem::BuildFromScene(Scene& scene) {
    NavigationBakeResult result;
    if (!scene.IsLoaded()) {
        result.Error = SceneError(scene, "the scene is unloading");
        spdlog::error("{}", result.Error);
        return result;
    }

    NavMeshGeometry geometry;
    for (GameObject* root : scene.GetRootGameObjects()) {
        for (const NavMeshSurfaceBox* box : root->GetComponentsInChildren<NavMeshSurfaceBox>()) {
            if (!box->IsEnabled()) {
                continue;
            }
            if (!box->AddTo(geometry)) {
                spdlog::warn(
                    "navigation bake of scene '{}': surface box on '{}' has zero size in the world; "
                    "left out",
                    scene.GetName(), ObjectPath(*box->GetGameObject()));
                continue;
            }
            // The conditional picks which counter to increment. Boxes left out above are not
            // counted.
            ++(box->GetArea() == NavArea::Walkable ? result.WalkableBoxCount : result.ObstacleBoxCount);
        }
    }
    // Obstacles only cut holes in walkable ground, so without any ground the build is not
    // attempted; the obstacle count in the message helps to spot boxes given the wrong area.
    if (result.WalkableBoxCount == 0) {
        std::string message(
            "no enabled NavMeshSurfaceBox with area Walkable on an active object (obstacle boxes: ");
        message.append(std::to_string(result.ObstacleBoxCount));
        message.append(")");
        result.Error = SceneError(scene, message);
        spdlog::error("{}", result.Error);
        return result;
    }

    NavMeshBuildResult built = NavMesh::Build(geometry, m_BuildSettings);
    if (!built) {
        result.Error = SceneError(scene, built.Error);
        spdlog::error("{}", result.Error);
        return result;
    }

    // From here the bake has succeeded. Agents must lose their old ids first, since those mean
    // nothing in the new crowd.
    DropMesh();
    m_Mesh = std::move(built.Mesh);
    // The second argument is at least 16: 3 listed agents give 16, 40 give 40.
    m_Crowd = std::make_unique<NavCrowd>(*m_Mesh, std::max(16, static_cast<int>(m_Agents.size())));
    m_BakedScene = &scene;
    // Enlisting order, so that a rebake of the same level gives the same crowd.
    std::erase_if(m_Agents, [](const Handle<NavMeshAgent>& agent) { return !agent; });
    // Iterates over a copy, so a change to m_Agents while an agent is being placed cannot
    // invalidate the loop.
    const std::vector<Handle<NavMeshAgent>> waiting = m_Agents;
    for (const Handle<NavMeshAgent>& agent : waiting) {
        if (NavMeshAgent* live = agent.Get()) {
            Place(*live);
        }
    }
    spdlog::info("navigation: baked scene '{}' ({} walkable, {} obstacle boxes, {} polygons)",
                 scene.GetName(), result.WalkableBoxCount, result.ObstacleBoxCount,
                 m_Mesh->GetPolygonCount());
    return result;
}

NavigationBakeResult NavigationSystem::BuildFromActiveScene(World& world) {
    return BuildFromScene(*world.GetActiveScene());
}

void NavigationSystem::Clear() {
    DropMesh();
}

void NavigationSystem::Install(Engine& engine) {
    if (m_Installed) {
        spdlog::warn("navigation: the system is already installed; second install ignored");
        return;
    }
    m_Installed = true;
    const Time& clock = engine.GetTime();
    // The handle makes the callback do nothing once the system is gone. The clock is captured by
    // reference, so it has to live as long as the callback can run.
    engine.AddFrameSystem("Navigation", [system = Handle<NavigationSystem>(this), &clock] {
        if (NavigationSystem* live = system.Get()) {
            live->Update(clock.DeltaTime());
        }
    });
}

// The order matters: reading after the crowd step would warp agents too late for this frame, and
// writing before reading would overwrite moves made by code.
void NavigationSystem::Update(float deltaTime) {
    DropMeshIfSceneUnloaded();
    if (!m_Crowd) {
        return;
    }
    // Both loops below dereference the handles without a test, so dead ones must go first.
    std::erase_if(m_Agents, [](const Handle<NavMeshAgent>& agent) { return !agent; });
    for (const Handle<NavMeshAgent>& agent : m_Agents) {
        if (agent->IsOnNavMesh()) {
            agent->ReadTransformChanges();
        }
    }
    m_Crowd->Update(deltaTime);
    for (const Handle<NavMeshAgent>& agent : m_Agents) {
        if (agent->IsOnNavMesh()) {
            agent->WritePose();
        }
    }
}

Scene* NavigationSystem::GetBakedScene() const {
    return m_Mesh ? m_BakedScene.Get() : nullptr;
}

// Counts live handles instead of taking the list's size, because Update does not prune the list
// while there is no crowd.
int NavigationSystem::GetAgentCount() const {
    return static_cast<int>(std::count_if(m_Agents.begin(), m_Agents.end(),
                                          [](const Handle<NavMeshAgent>& agent) { return !!agent; }));
}

// The agent is listed even without a mesh; that is how the next bake finds it. Enlisting twice
// leaves a single entry.
void NavigationSystem::Enlist(NavMeshAgent& agent) {
    const Handle<NavMeshAgent> handle(&agent);
    if (std::find(m_Agents.begin(), m_Agents.end(), handle) == m_Agents.end()) {
        m_Agents.push_back(handle);
    }
    // Done before placing, so that an agent enabled between updates does not join the mesh of an
    // unloaded scene.
    DropMeshIfSceneUnloaded();
    if (m_Crowd && !agent.IsOnNavMesh()) {
        Place(agent);
    }
}

// Reached from both OnDisable and the agent's destructor, so it may run twice for one agent; the
// second time the id is already the default one. The crowd's entry is removed before LeaveCrowd
// clears the id needed to find it.
void NavigationSystem::Discharge(NavMeshAgent& agent) {
    if (m_Crowd) {
        m_Crowd->RemoveAgent(agent.m_AgentId);
    }
    agent.LeaveCrowd();
    const Handle<NavMeshAgent> handle(&agent);
    std::erase_if(m_Agents, [&handle](const Handle<NavMeshAgent>& each) { return !each || each == handle; });
}

// Adds the agent at the given position, or at its transform when none is given, then restores what
// the crowd does not know about it: facing, stopped flag and destination.
bool NavigationSystem::Place(NavMeshAgent& agent, std::optional<glm::vec3> position) {
    if (!m_Crowd) {
        return false;
    }
    // One the crowd had to disable (it lost its place when the crowd was rebuilt) starts afresh.
    m_Crowd->RemoveAgent(agent.m_AgentId);
    agent.LeaveCrowd();
    Transform& transform = *agent.GetTransform();
    const glm::vec3 at = position.value_or(transform.GetPosition());
    const NavAgentId id = m_Crowd->AddAgent(agent.m_Motion, at);
    if (id == NavAgentId{}) {
        spdlog::warn(
            "navigation: agent '{}' at ({}, {}, {}) is too far from the navigation mesh; it waits "
            "off the mesh",
            ObjectPath(*agent.GetGameObject()), at.x, at.y, at.z);
        return false;
    }
    // Stored before WritePose, which finds the crowd through this id and would otherwise do
    // nothing.
    agent.m_AgentId = id;
    // Without this, WritePose below would replace the object's facing with the crowd's initial
    // one.
    m_Crowd->SetRotation(id, transform.GetRotation());
    m_Crowd->SetStopped(id, agent.m_Stopped);
    // A destination kept from an earlier mesh may have no mesh near it now; it is then dropped, so
    // HasPath does not report a goal the crowd never took.
    if (agent.m_Destination && !m_Crowd->SetDestination(id, *agent.m_Destination)) {
        agent.m_Destination.reset();
    }
    agent.WritePose();
    return true;
}

void NavigationSystem::DropMeshIfSceneUnloaded() {
    if (!m_Mesh) {
        return;
    }
    // The handle is null once the scene is destroyed; a scene that still exists but is no longer
    // loaded counts as gone too.
    const Scene* scene = m_BakedScene.Get();
    if (scene && scene->IsLoaded()) {
        return;
    }
    spdlog::info("navigation: the baked scene was unloaded; its mesh and crowd are dropped");
    DropMesh();
}

// The crowd was built from a reference to the mesh, so it goes first. m_Agents and each agent's
// destination are kept, which lets the next bake put the agents back and send them on.
void NavigationSystem::DropMesh() {
    for (const Handle<NavMeshAgent>& handle : m_Agents) {
        if (NavMeshAgent* agent = handle.Get()) {
            agent->LeaveCrowd();
        }
    }
    m_Crowd.reset();
    m_Mesh.reset();
    m_BakedScene.Reset();
}

}  // namespace engine
