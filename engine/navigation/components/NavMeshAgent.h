#pragma once

#include "engine/behavior/IMover.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavAgentId.h"
#include "engine/navigation/NavAgentSettings.h"
#include "engine/navigation/components/NavMeshAgentSettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class NavCrowd;
class NavigationSystem;

/// Walks its object over the navigation mesh of a NavigationSystem, as one agent of its crowd. While
/// it is in the crowd the object's transform follows the agent every frame: position on the mesh
/// surface, facing (a turn about +Y) turned toward the velocity no faster than the angular speed. Moving or
/// turning the transform from code while enabled warps the agent there (onto the nearest mesh point; with no
/// mesh near, the agent stays put and the transform is put back).
///
/// Disabling the component (or deactivating or destroying its object) takes it out of the crowd,
/// leaves the transform where it is and drops the destination; enabling puts it back at the
/// transform. Without a baked mesh, or placed too far from it, the agent is "off the mesh": it keeps its
/// settings and stopped flag, refuses destinations, and joins at the next bake.
///
/// Distances are world units, speeds units per second, angles degrees.
class NavMeshAgent final : public Behaviour, public bt::IMover {
public:
    /// The system must be the one the app runs; the agent holds it by handle and behaves as off the
    /// mesh once it is gone.
    explicit NavMeshAgent(NavigationSystem& system, const NavMeshAgentSettings& settings = {});
    ~NavMeshAgent() override;

    /// Sends the agent to the mesh point nearest to `destination`. False, changing nothing, when the
    /// agent is off the mesh or disabled or no mesh is near the point. A stopped agent keeps still.
    bool SetDestination(const glm::vec3& destination) override;
    /// The destination last accepted, as it was given; the position while there is none.
    glm::vec3 GetDestination() const override;
    /// Drops the destination; the agent slows to a halt.
    void ResetPath();

    /// Actual velocity; zero while stopped, disabled or off the mesh.
    glm::vec3 Velocity() const override;
    /// Where the object stands (its transform's world position).
    glm::vec3 Position() const override;
    /// Distance left along the path; straight-line while the path is pending; 0 with no destination.
    float RemainingDistance() const override;
    /// True from an accepted destination until the agent arrives there (within the stopping
    /// distance); a pending path counts.
    bool HasPath() const override;
    /// True while a destination is set but no path to it has been found yet.
    bool IsPathPending() const;
    /// True while the agent is in the crowd (enabled, a mesh baked and the agent placed on it).
    bool IsOnNavMesh() const;

    /// Holds the agent in place while true, keeping its destination; false by default.
    void SetStopped(bool stopped) override;
    bool IsStopped() const { return m_Stopped; }

    /// Top speed along the path; negative values are taken as 0.
    void SetSpeed(float speed) override;
    float GetSpeed() const { return m_Motion.Speed; }
    /// Fastest turn, degrees per second; negative values are taken as 0.
    void SetAngularSpeed(float degreesPerSecond) override;
    float GetAngularSpeed() const { return m_Motion.AngularSpeed; }
    /// Speeding up and braking, units per second squared; negative values are taken as 0.
    void SetAcceleration(float acceleration);
    float GetAcceleration() const { return m_Motion.Acceleration; }
    /// Arrives (and halts) this far from the destination; negative values are taken as 0.
    void SetStoppingDistance(float distance);
    float GetStoppingDistance() const { return m_Motion.StoppingDistance; }
    /// Slows down ahead of the destination so as to stop on it; true by default.
    void SetAutoBraking(bool autoBraking);
    bool GetAutoBraking() const { return m_Motion.AutoBraking; }
    /// Clearance kept from walls and other agents; negative values are taken as 0.
    void SetRadius(float radius);
    float GetRadius() const { return m_Motion.Radius; }
    /// Every motion setting at once; negative values are taken as 0, a height of 0 or less as the default.
    void SetMotion(const NavAgentSettings& motion);
    const NavAgentSettings& GetMotion() const { return m_Motion; }

    /// Moves the agent and its transform at once to the mesh point nearest to `position`, at rest, still
    /// heading for its destination; an enabled agent off the mesh joins the crowd there. False, leaving
    /// everything as it was, when disabled, without a mesh, or with no mesh near the point.
    bool Warp(const glm::vec3& position);

    /// The agent's id in the system's crowd; a default id while off the mesh.
    NavAgentId GetAgentId() const { return m_AgentId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // The crowd this agent stands in, or null while off the mesh.
    NavCrowd* Crowd() const;
    // Sends the motion settings to the crowd, if in one.
    void ApplyMotion();
    // A transform moved or turned by code since the last write becomes a warp or a new facing.
    void ReadTransformChanges();
    // Copies the crowd's position and facing onto the transform and remembers what was written.
    void WritePose();
    // The system forgot the crowd this agent stood in.
    void LeaveCrowd() { m_AgentId = {}; }

    Handle<NavigationSystem> m_System;
    NavAgentSettings m_Motion;
    bool m_Stopped = false;
    std::optional<glm::vec3> m_Destination;
    NavAgentId m_AgentId;
    glm::vec3 m_WrittenPosition{0.0f};
    glm::quat m_WrittenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
