#pragma once

#include "engine/core/Object.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/components/NavigationBakeResult.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class NavCrowd;
class NavMesh;
class NavMeshAgent;
class Scene;
class World;

/// Ties the navigation mesh and its crowd to the scene graph. It bakes one mesh at a time from the
/// NavMeshSurfaceBox components of a scene, keeps one crowd walking it, and moves the NavMeshAgent
/// components' transforms with the crowd every frame.
///
/// Agents enlist themselves while active and enabled; those that exist before a bake (or between
/// bakes) wait and join the crowd as soon as there is one. A new bake replaces the mesh and the crowd
/// and puts every enlisted agent back at its transform, facing, stopped flag and destination kept.
/// When the scene that was baked unloads, the mesh and crowd go with it (at the next Update or
/// enlisting) and the agents left, in other scenes, wait for the next bake.
///
/// The app owns the system and hands it to the components' factories (RegisterNavigationComponentTypes)
/// or to their constructors; agents and the engine hold it by handle, so it may be destroyed first.
class NavigationSystem final : public Object {
public:
    explicit NavigationSystem(const NavMeshBuildSettings& buildSettings = {});
    ~NavigationSystem() override;

    /// Settings used by the next bake.
    const NavMeshBuildSettings& GetBuildSettings() const { return m_BuildSettings; }
    void SetBuildSettings(const NavMeshBuildSettings& settings) { m_BuildSettings = settings; }

    /// Bakes the scene's enabled surface boxes (on active objects) into a new mesh and crowd. On
    /// failure (no walkable box, or the bake itself fails) the error names the scene, is logged, and the
    /// current mesh and crowd, if any, stay as they were.
    [[nodiscard]] NavigationBakeResult BuildFromScene(Scene& scene);
    /// BuildFromScene on the world's active scene.
    [[nodiscard]] NavigationBakeResult BuildFromActiveScene(World& world);
    /// Drops the mesh and the crowd; agents stay enlisted and wait for the next bake.
    void Clear();

    /// Registers Update as the engine's frame system "Navigation", run with the frame's game-time delta
    /// (so it stops at time scale 0 and runs before the behaviours' Update). Once per system; a second
    /// call is ignored with a warning. Apps that run their own loop call Update instead.
    void Install(Engine& engine);

    /// One frame of `deltaTime` seconds of game time: transforms moved by code since the last frame
    /// warp their agents, the crowd steps, then each agent's transform takes the crowd's position and
    /// facing. Transform changes are still picked up when the step is zero.
    void Update(float deltaTime);

    /// True while a mesh is baked.
    bool HasMesh() const { return m_Mesh != nullptr; }
    /// The baked mesh, for queries; null when none. Valid until the next bake, Clear or scene unload.
    const NavMesh* GetMesh() const { return m_Mesh.get(); }
    /// The crowd on the baked mesh; null when none. Same lifetime as the mesh.
    NavCrowd* GetCrowd() const { return m_Crowd.get(); }
    /// The scene the mesh was baked from; null when none (or it has been unloaded).
    Scene* GetBakedScene() const;
    /// Enlisted agents: active and enabled, in the crowd or waiting for one.
    int GetAgentCount() const;

private:
    friend class NavMeshAgent;

    // Called by agents as they become active-and-enabled, and as they stop being so.
    void Enlist(NavMeshAgent& agent);
    void Discharge(NavMeshAgent& agent);
    // Puts an agent into the crowd at its transform, or at `position` when given; false if off the mesh.
    bool Place(NavMeshAgent& agent, std::optional<glm::vec3> position = std::nullopt);
    void DropMeshIfSceneUnloaded();
    void DropMesh();

    NavMeshBuildSettings m_BuildSettings;
    // The crowd holds a reference to the mesh: declared after it so that it goes first.
    std::unique_ptr<NavMesh> m_Mesh;
    std::unique_ptr<NavCrowd> m_Crowd;
    Handle<Scene> m_BakedScene;
    std::vector<Handle<NavMeshAgent>> m_Agents;
    bool m_Installed = false;
};

}  // namespace engine
