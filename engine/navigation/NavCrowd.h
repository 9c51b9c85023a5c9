#pragma once

#include "engine/navigation/NavAgentId.h"
#include "engine/navigation/NavAgentSettings.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

class NavMesh;

/// The agents walking one navigation mesh: paths, steering, mutual avoidance and facing, advanced by
/// `Update`. Agents are named by generational ids; a stale id is ignored by every call (setters return
/// false, getters give the default named in their comment). Agents never leave the mesh. The same
/// sequence of calls gives the same motion.
class NavCrowd {
public:
    /// The mesh must outlive the crowd. Room is made for `initialCapacity` enabled agents at first and
    /// grows as more are added.
    explicit NavCrowd(const NavMesh& mesh, int initialCapacity = 16);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Adds an enabled agent at the mesh point nearest to `position`, facing +Z. Returns a default
    /// (invalid) id, with a warning, when no mesh is near enough.
    NavAgentId AddAgent(const NavAgentSettings& settings, const glm::vec3& position);
    /// Removes the agent for good; its id goes stale. False for a stale id.
    bool RemoveAgent(NavAgentId id);
    /// True while the id names a live agent (enabled or not).
    bool IsValid(NavAgentId id) const;
    /// Live agents, enabled or not.
    int GetAgentCount() const { return m_LiveCount; }
    /// Enabled agents the crowd holds before it has to grow.
    int GetCapacity() const { return m_Capacity; }

    /// A disabled agent leaves the crowd (others stop avoiding it) and drops its destination, but keeps
    /// its settings, stopped flag, facing and last position. Enabling puts it back there, or at the mesh
    /// point nearest to `position` when one is given. False for a stale id or when `position` is off
    /// the mesh.
    bool SetAgentEnabled(NavAgentId id, bool enabled, std::optional<glm::vec3> position = std::nullopt);
    /// False for a stale id.
    bool IsAgentEnabled(NavAgentId id) const;

    /// Sends the agent to the mesh point nearest to `destination`. False, leaving the old destination,
    /// when no mesh is near, or when the agent is disabled. A stopped agent keeps still but remembers it.
    bool SetDestination(NavAgentId id, const glm::vec3& destination);
    /// Where the agent is going (already snapped onto the mesh); none when it has no destination.
    std::optional<glm::vec3> GetDestination(NavAgentId id) const;
    /// Drops the destination; the agent slows to a halt.
    bool ResetPath(NavAgentId id);
    /// True once a path toward the current destination has been found, including after arrival.
    bool HasPath(NavAgentId id) const;
    /// True once the agent is within its stopping distance of the end of its path.
    bool HasArrived(NavAgentId id) const;
    /// Distance left along the path, in world units; infinity while no path is known.
    float RemainingDistance(NavAgentId id) const;

    /// Top speed, units per second.
    bool SetSpeed(NavAgentId id, float speed);
    /// Fastest turn, degrees per second.
    bool SetAngularSpeed(NavAgentId id, float degreesPerSecond);
    /// Replaces all of the agent's settings; negative values are taken as 0.
    bool SetSettings(NavAgentId id, const NavAgentSettings& settings);
    /// The agent's settings; null for a stale id.
    const NavAgentSettings* GetSettings(NavAgentId id) const;

    /// A stopped agent holds its place, even against others pushing it, and keeps its destination;
    /// released, it carries on toward it.
    bool SetStopped(NavAgentId id, bool stopped);
    /// False for a stale id.
    bool IsStopped(NavAgentId id) const;

    /// Moves the agent at once to the mesh point nearest to `position`, at rest, still heading for its
    /// destination. False, leaving it in place, when no mesh is near.
    bool Warp(NavAgentId id, const glm::vec3& position);
    /// Position on the mesh surface; zero for a stale id.
    glm::vec3 GetPosition(NavAgentId id) const;
    /// Actual velocity, units per second; zero for a stale id and while stopped or disabled.
    glm::vec3 GetVelocity(NavAgentId id) const;
    /// Facing, a rotation about +Y; identity (facing +Z) for a stale id.
    glm::quat GetRotation(NavAgentId id) const;
    /// Sets the facing from the heading of `rotation` (its tilt is ignored).
    bool SetRotation(NavAgentId id, const glm::quat& rotation);

    /// Advances every enabled agent by `deltaTime` seconds; a zero or negative step does nothing.
    void Update(float deltaTime);

private:
    enum class Steering : std::uint8_t {
        Idle,         // no destination
        Following,    // Detour follows the path corridor toward the destination
        Approaching,  // last straight stretch, steered by velocity so that it ends at rest on the point
        Arrived,      // within stopping distance; holds until given a new destination
    };

    struct Agent {
        std::uint32_t Generation = 1;
        bool Alive = false;
        bool Enabled = false;
        bool Stopped = false;
        bool PathFound = false;
        int CrowdIndex = -1;
        NavAgentSettings Settings;
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Yaw = 0.0f;  // radians about +Y; 0 faces +Z
        std::optional<glm::vec3> Destination;
        std::uint64_t DestinationPoly = 0;
        std::uint64_t HoldPoly = 0;  // polygon under Position while stopped
        Steering Mode = Steering::Idle;
        glm::vec3 EndPoint{0.0f};  // end of the path being approached
        float Remaining = std::numeric_limits<float>::infinity();
    };

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;
    bool StandsStill(const Agent& agent) const;
    bool Snap(const glm::vec3& position, glm::vec3& point, std::uint64_t& poly) const;
    bool SnapNear(const Agent& agent, const glm::vec3& position, glm::vec3& point, std::uint64_t& poly) const;
    bool MakeRoom(float radius);
    bool CreateCrowd(int capacity, float maxRadius);
    bool Place(Agent& agent);
    void Relocate(Agent& agent, std::uint64_t poly);
    void Unplace(Agent& agent);
    void IssueRequest(Agent& agent);
    void ApplyParameters(const Agent& agent, float maxSpeed, bool avoid);
    void HoldStill(Agent& agent);
    void Arrive(Agent& agent);
    void SteerBeforeStep(Agent& agent, float deltaTime);
    void ReadAfterStep(Agent& agent, float deltaTime);

    const NavMesh& m_Mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> m_Crowd;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_Query;
    std::vector<Agent> m_Agents;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<int> m_Standing;  // crowd indices set aside during a step; kept to reuse its memory
    int m_Capacity = 0;
    int m_InCrowd = 0;
    int m_LiveCount = 0;
    float m_MaxRadius = 0.0f;
};

}  // namespace engine
