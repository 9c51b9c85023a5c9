/*
 * Steers one object by passing its orders to the system's crowd and copying the crowd's result
 * back to the transform. Calls that need the mesh first go through Crowd(), which yields null when
 * the system, its crowd or this agent's place in it is gone. Motion settings and the stopped flag
 * are kept here as well, so they can be set off the mesh and are handed over when NavigationSystem
 * places the agent. Each frame the system calls ReadTransformChanges, advances the crowd, then
 * calls WritePose; the pose remembered by the last write is how the next read detects outside
 * moves.
 */
#include "engine/navigation/components/NavMeshAgent.h"

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include <cmath>

namespace engine {

namespace {

// A transform read back differs from what was written by float noise only; anything beyond this was
// moved by someone else.
constexpr float MovedSquared = 1e-8f;
// The dot of two unit quaternions is the cosine of half the angle between them, so this threshold
// ignores turns below roughly 0.05 degrees. The one above is a squared length: 1e-8 is a move of
// 0.0001 units.
constexpr float TurnedDot = 1.0f - 1e-7f;

// NaN fails the comparison too, so it also becomes 0.
float NonNegative(float value) {
    return value >= 0.0f ? value : 0.0f;
}

// Height alone falls back to its default instead of 0: a height of -1 or 0 takes the default,
// while a speed of -1 becomes 0.
NavAgentSettings Sanitised(const NavAgentSettings& motion) {
    NavAgentSettings result = motion;
    result.Radius = NonNegative(motion.Radius);
    result.Height = motion.Height > 0.0f ? motion.Height : NavAgentSettings{}.Height;
    result.Speed = NonNegative(motion.Speed);
    result.Acceleration = NonNegative(motion.Acceleration);
    result.AngularSpeed = NonNegative(motion.AngularSpeed);
    result.StoppingDistance = NonNegative(motion.StoppingDistance);
    return result;
}

}  // namespace

NavMeshAgent::NavMeshAgent(NavigationSystem& system, const NavMeshAgentSettings& settings)
    : m_System(&system), m_Motion(Sanitised(settings.motion)) {
    SetEnabled(settings.enabled);
}

NavMeshAgent::~NavMeshAgent() {
    // OnDisable has normally done this; a component torn down without its callbacks must not stay
    // listed either.
    if (NavigationSystem* system = m_System.Get()) {
        system->Discharge(*this);
    }
}

// The destination is stored only after the crowd accepts it, so a refused call leaves the earlier
// one in force. The raw point is kept, not the snapped one, and Place sends it again after a
// rebake.
bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    NavCrowd* crowd = Crowd();
    if (!crowd) {
        spdlog::warn("navigation: SetDestination on agent '{}' ignored: it is not on a navigation mesh",
                     GetGameObject() ? GetGameObject()->GetName() : std::string("?"));
        return false;
    }
    if (!crowd->SetDestination(m_AgentId, destination)) {
        return false;
    }
    m_Destination = destination;
    return true;
}

glm::vec3 NavMeshAgent::GetDestination() const {
    return m_Destination.value_or(Position());
}

void NavMeshAgent::ResetPath() {
    m_Destination.reset();
    if (NavCrowd* crowd = Crowd()) {
        crowd->ResetPath(m_AgentId);
    }
}

glm::vec3 NavMeshAgent::Velocity() const {
    const NavCrowd* crowd = Crowd();
    return crowd ? crowd->GetVelocity(m_AgentId) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::Position() const {
    const Transform* transform = GetTransform();
    return transform ? transform->GetPosition() : glm::vec3(0.0f);
}

// Uses the crowd's path length once there is a path. Until then it measures from the crowd's own
// position, not the transform, to the snapped destination.
float NavMeshAgent::RemainingDistance() const {
    const NavCrowd* crowd = Crowd();
    if (!crowd || !m_Destination) {
        return 0.0f;
    }
    if (crowd->HasPath(m_AgentId)) {
        return crowd->RemainingDistance(m_AgentId);
    }
    // The raw destination stands in when the crowd has no snapped one. An agent at (0, 0, 0) bound
    // for (3, 0, 4) reports 5.
    const std::optional<glm::vec3> snapped = crowd->GetDestination(m_AgentId);
    return glm::distance(crowd->GetPosition(m_AgentId), snapped.value_or(*m_Destination));
}

// m_Destination is not cleared on arrival, so it is HasArrived that turns this false.
bool NavMeshAgent::HasPath() const {
    const NavCrowd* crowd = Crowd();
    return crowd && m_Destination && !crowd->HasArrived(m_AgentId);
}

bool NavMeshAgent::IsPathPending() const {
    const NavCrowd* crowd = Crowd();
    return crowd && m_Destination && !crowd->HasPath(m_AgentId);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return Crowd() != nullptr;
}

// The flag is stored even off the mesh; Place applies it when the agent joins a crowd.
void NavMeshAgent::SetStopped(bool stopped) {
    m_Stopped = stopped;
    if (NavCrowd* crowd = Crowd()) {
        crowd->SetStopped(m_AgentId, stopped);
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    m_Motion.Speed = NonNegative(speed);
    ApplyMotion();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    m_Motion.AngularSpeed = NonNegative(degreesPerSecond);
    ApplyMotion();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    m_Motion.Acceleration = NonNegative(acceleration);
    ApplyMotion();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    m_Motion.StoppingDistance = NonNegative(distance);
    ApplyMotion();
}

void NavMeshAgent::SetAutoBraking(bool autoBraking) {
    m_Motion.AutoBraking = autoBraking;
    ApplyMotion();
}

void NavMeshAgent::SetRadius(float radius) {
    m_Motion.Radius = NonNegative(radius);
    ApplyMotion();
}

void NavMeshAgent::SetMotion(const NavAgentSettings& motion) {
    m_Motion = Sanitised(motion);
    ApplyMotion();
}

// An agent already in the crowd is moved there and keeps its id; one off the mesh goes through
// Place, which gives it a new id.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavigationSystem* system = m_System.Get();
    if (!system || !IsActiveAndEnabled()) {
        return false;
    }
    if (NavCrowd* crowd = Crowd()) {
        if (!crowd->Warp(m_AgentId, position)) {
            return false;
        }
        // Writing now, not at the next update, lets callers see the new position at once and
        // replaces the remembered pose, so an earlier move of the transform is not read as another
        // warp.
        WritePose();
        return true;
    }
    return system->Place(*this, position);
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* system = m_System.Get()) {
        system->Enlist(*this);
    } else {
        spdlog::warn("navigation: agent '{}' enabled after its navigation system was destroyed; it stays put",
                     GetGameObject()->GetName());
    }
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = m_System.Get()) {
        system->Discharge(*this);
    }
    // Place sends a stored destination again, so without this a re-enabled agent would set off for
    // its old goal.
    m_Destination.reset();
}

// The id is checked as well as the crowd, because an agent can be listed by the system without
// having a place on the mesh.
NavCrowd* NavMeshAgent::Crowd() const {
    const NavigationSystem* system = m_System.Get();
    NavCrowd* crowd = system ? system->GetCrowd() : nullptr;
    return crowd && crowd->IsAgentEnabled(m_AgentId) ? crowd : nullptr;
}

void NavMeshAgent::ApplyMotion() {
    if (NavCrowd* crowd = Crowd()) {
        crowd->SetSettings(m_AgentId, m_Motion);
    }
}

// Must run before the crowd advances, while the transform still holds either the last written pose
// or a change made by other code.
void NavMeshAgent::ReadTransformChanges() {
    NavCrowd* crowd = Crowd();
    const Transform* transform = GetTransform();
    if (!crowd || !transform) {
        return;
    }
    const glm::vec3 position = transform->GetPosition();
    const glm::vec3 moved = position - m_WrittenPosition;
    // Warp is called only when the move exceeds the threshold. If it fails, the crowd keeps its
    // position and the WritePose later in the same update puts the transform back.
    if (glm::dot(moved, moved) > MovedSquared && !crowd->Warp(m_AgentId, position)) {
        spdlog::warn(
            "navigation: agent '{}' moved to ({}, {}, {}), too far from the navigation mesh; it is "
            "put back",
            GetGameObject()->GetName(), position.x, position.y, position.z);
    }
    const glm::quat rotation = transform->GetRotation();
    // q and -q are the same rotation, so the sign of the dot is dropped; otherwise a mere sign
    // flip would count as a turn.
    if (std::abs(glm::dot(rotation, m_WrittenRotation)) < TurnedDot) {
        crowd->SetRotation(m_AgentId, rotation);
    }
}

void NavMeshAgent::WritePose() {
    const NavCrowd* crowd = Crowd();
    Transform* transform = GetTransform();
    if (!crowd || !transform) {
        return;
    }
    transform->SetPositionAndRotation(crowd->GetPosition(m_AgentId), crowd->GetRotation(m_AgentId));
    // Read back rather than keep what was asked: under a parent the round trip is not exact.
    m_WrittenPosition = transform->GetPosition();
    // Kept for the same reason as the position: comparing against the crowd's own rotation could
    // report a turn nobody made.
    m_WrittenRotation = transform->GetRotation();
}

}  // namespace engine
