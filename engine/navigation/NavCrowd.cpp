#include "engine/navigation/NavCrowd.h"

#include "engine/navigation/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int MaxQueryNodes = 512;
// Close enough to the stopping point to count as there; below what a player can see.
constexpr float ArrivalTolerance = 0.02f;
// Slower than this the agent keeps its facing, so that it does not spin on the jitter of coming to rest.
constexpr float MinTurnSpeed = 0.1f;
constexpr float Infinity = std::numeric_limits<float>::infinity();
// A point over a polygon and this close to it in height is on that polygon: no other floor can be
// nearer, as an agent could not stand between the two.
constexpr float SameFloorHeight = 0.5f;

const float* Floats(const glm::vec3& v) {
    return &v.x;
}

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float NonNegative(float value) {
    return value >= 0.0f ? value : 0.0f;
}

NavAgentSettings Sanitised(const NavAgentSettings& settings) {
    NavAgentSettings result = settings;
    result.Radius = NonNegative(settings.Radius);
    result.Height = settings.Height > 0.0f ? settings.Height : NavAgentSettings{}.Height;
    result.Speed = NonNegative(settings.Speed);
    result.Acceleration = NonNegative(settings.Acceleration);
    result.AngularSpeed = NonNegative(settings.AngularSpeed);
    result.StoppingDistance = NonNegative(settings.StoppingDistance);
    return result;
}

// Detour wants positive ranges even for a point-sized agent.
float WorkingRadius(const NavAgentSettings& settings) {
    return std::max(settings.Radius, 0.1f);
}

// Distance it takes to brake from top speed at the agent's acceleration.
float BrakingDistance(const NavAgentSettings& settings) {
    if (settings.Acceleration <= 0.0f) {
        return 0.0f;
    }
    return settings.Speed * settings.Speed / (2.0f * settings.Acceleration);
}

// Fastest speed from which the agent can still come to rest within `distance`.
float BrakingSpeed(const NavAgentSettings& settings, float distance) {
    if (!settings.AutoBraking || settings.Acceleration <= 0.0f) {
        return settings.Speed;
    }
    return std::min(settings.Speed, std::sqrt(2.0f * settings.Acceleration * std::max(distance, 0.0f)));
}

dtCrowdAgentParams MakeParams(const NavAgentSettings& settings, float maxSpeed, bool separate, bool avoid) {
    const float radius = WorkingRadius(settings);
    dtCrowdAgentParams params{};
    params.radius = settings.Radius;
    params.height = settings.Height;
    params.maxAcceleration = settings.Acceleration;
    params.maxSpeed = maxSpeed;
    // Neighbours within six radii are the ones a step of avoidance can meet; wider, the neighbour
    // grid query grows with the square of the range for nothing (it showed at hundreds of agents).
    params.collisionQueryRange = radius * 6.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.separationWeight = 1.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (separate) {
        params.updateFlags |= DT_CROWD_SEPARATION;
    }
    if (avoid) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

float HorizontalLength(const glm::vec3& v) {
    return std::hypot(v.x, v.z);
}

float WrapAngle(float radians) {
    return std::remainder(radians, glm::two_pi<float>());
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

void NavCrowd::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavCrowd::NavCrowd(const NavMesh& mesh, int initialCapacity) : m_Mesh(mesh) {
    m_Query.reset(dtAllocNavMeshQuery());
    if (!m_Query || dtStatusFailed(m_Query->init(m_Mesh.GetDetourMesh(), MaxQueryNodes))) {
        spdlog::error("navigation: cannot open a query on the mesh; the crowd will hold no agents");
        m_Query.reset();
        return;
    }
    CreateCrowd(std::max(initialCapacity, 1), std::max(m_Mesh.GetSettings().AgentRadius, 0.1f));
}

NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(const NavAgentSettings& settings, const glm::vec3& position) {
    Agent agent;
    agent.Settings = Sanitised(settings);
    std::uint64_t poly = 0;
    if (!Snap(position, agent.Position, poly)) {
        spdlog::warn("navigation: no agent added at ({}, {}, {}): no navigation mesh near it", position.x,
                     position.y, position.z);
        return {};
    }
    if (!MakeRoom(agent.Settings.Radius)) {
        return {};
    }
    std::uint32_t index = 0;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        agent.Generation = m_Agents[index].Generation;
        m_Agents[index] = agent;
    } else {
        index = static_cast<std::uint32_t>(m_Agents.size());
        m_Agents.push_back(agent);
    }
    Agent& added = m_Agents[index];
    added.Alive = true;
    added.Enabled = true;
    if (!Place(added)) {
        spdlog::warn("navigation: the crowd refused an agent at ({}, {}, {})", position.x, position.y,
                     position.z);
        added.Alive = false;
        m_FreeSlots.push_back(index);
        return {};
    }
    ++m_LiveCount;
    return NavAgentId{index, added.Generation};
}

bool NavCrowd::RemoveAgent(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    Unplace(*agent);
    agent->Alive = false;
    agent->Enabled = false;
    // Zero is kept for ids that never named anything.
    agent->Generation = agent->Generation == UINT32_MAX ? 1 : agent->Generation + 1;
    m_FreeSlots.push_back(id.Index);
    --m_LiveCount;
    return true;
}

bool NavCrowd::IsValid(NavAgentId id) const {
    return Find(id) != nullptr;
}

bool NavCrowd::SetAgentEnabled(NavAgentId id, bool enabled, std::optional<glm::vec3> position) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    glm::vec3 target = agent->Position;
    std::uint64_t poly = 0;
    if (position && !Snap(*position, target, poly)) {
        spdlog::warn("navigation: agent {} not moved to ({}, {}, {}): no navigation mesh near it", id.Index,
                     position->x, position->y, position->z);
        return false;
    }
    if (!enabled) {
        if (agent->Enabled) {
            Unplace(*agent);
            agent->Enabled = false;
        }
        agent->Position = target;
        agent->Velocity = glm::vec3(0.0f);
        agent->Destination.reset();
        agent->Mode = Steering::Idle;
        agent->PathFound = false;
        agent->Remaining = Infinity;
        return true;
    }
    if (agent->Enabled) {
        return position ? Warp(id, *position) : true;
    }
    if (!MakeRoom(agent->Settings.Radius)) {
        return false;
    }
    agent->Position = target;
    agent->Enabled = true;
    if (!Place(*agent)) {
        agent->Enabled = false;
        spdlog::warn("navigation: the crowd refused to take agent {} back", id.Index);
        return false;
    }
    return true;
}

bool NavCrowd::IsAgentEnabled(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Enabled;
}

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& destination) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    if (!agent->Enabled) {
        spdlog::warn("navigation: SetDestination on disabled agent {} ignored", id.Index);
        return false;
    }
    glm::vec3 point;
    std::uint64_t poly = 0;
    if (!Snap(destination, point, poly)) {
        return false;
    }
    agent->Destination = point;
    agent->DestinationPoly = poly;
    agent->Mode = Steering::Following;
    agent->PathFound = false;
    agent->Remaining = Infinity;
    IssueRequest(*agent);
    return true;
}

std::optional<glm::vec3> NavCrowd::GetDestination(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? agent->Destination : std::nullopt;
}

bool NavCrowd::ResetPath(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    agent->Destination.reset();
    agent->Mode = Steering::Idle;
    agent->PathFound = false;
    agent->Remaining = Infinity;
    IssueRequest(*agent);
    return true;
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Destination && agent->PathFound;
}

bool NavCrowd::HasArrived(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Destination && agent->Mode == Steering::Arrived;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Destination && agent->PathFound ? agent->Remaining : Infinity;
}

bool NavCrowd::SetSpeed(NavAgentId id, float speed) {
    const NavAgentSettings* current = GetSettings(id);
    if (!current) {
        return false;
    }
    NavAgentSettings settings = *current;
    settings.Speed = speed;
    return SetSettings(id, settings);
}

bool NavCrowd::SetAngularSpeed(NavAgentId id, float degreesPerSecond) {
    const NavAgentSettings* current = GetSettings(id);
    if (!current) {
        return false;
    }
    NavAgentSettings settings = *current;
    settings.AngularSpeed = degreesPerSecond;
    return SetSettings(id, settings);
}

bool NavCrowd::SetSettings(NavAgentId id, const NavAgentSettings& settings) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    agent->Settings = Sanitised(settings);
    if (agent->Enabled && agent->Settings.Radius > m_MaxRadius) {
        // The crowd's neighbour grid is sized for its widest agent: rebuild it wider.
        return CreateCrowd(m_Capacity, agent->Settings.Radius);
    }
    if (agent->Enabled) {
        ApplyParameters(*agent, agent->Settings.Speed, true);
    }
    return true;
}

const NavAgentSettings* NavCrowd::GetSettings(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? &agent->Settings : nullptr;
}

bool NavCrowd::SetStopped(NavAgentId id, bool stopped) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    if (agent->Stopped == stopped) {
        return true;
    }
    agent->Stopped = stopped;
    if (agent->Enabled) {
        IssueRequest(*agent);
    }
    return true;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Stopped;
}

bool NavCrowd::Warp(NavAgentId id, const glm::vec3& position) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    glm::vec3 point;
    std::uint64_t poly = 0;
    if (!SnapNear(*agent, position, point, poly)) {
        return false;
    }
    agent->Velocity = glm::vec3(0.0f);
    agent->Position = point;
    if (!agent->Enabled) {
        return true;
    }
    // From the new spot it has to find its way again.
    if (agent->Destination) {
        agent->Mode = Steering::Following;
        agent->PathFound = false;
        agent->Remaining = Infinity;
    }
    Relocate(*agent, poly);
    return true;
}

glm::vec3 NavCrowd::GetPosition(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? agent->Position : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::GetVelocity(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Enabled ? agent->Velocity : glm::vec3(0.0f);
}

glm::quat NavCrowd::GetRotation(NavAgentId id) const {
    const Agent* agent = Find(id);
    return glm::angleAxis(agent ? agent->Yaw : 0.0f, glm::vec3(0.0f, 1.0f, 0.0f));
}

bool NavCrowd::SetRotation(NavAgentId id, const glm::quat& rotation) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    if (HorizontalLength(forward) > 1e-6f) {
        agent->Yaw = std::atan2(forward.x, forward.z);
    }
    return true;
}

// One step of the crowd:
//  1. give every moving agent this step's speed limit, or its own velocity on the last straight stretch;
//  2. let Detour plan, avoid and move;
//  3. read positions and velocities back, hold stopped agents in place, note arrivals, turn facings.
void NavCrowd::Update(float deltaTime) {
    if (!(deltaTime > 0.0f) || !m_Crowd) {
        return;
    }
    m_Standing.clear();
    for (Agent& agent : m_Agents) {
        if (agent.Alive && agent.Enabled) {
            SteerBeforeStep(agent, deltaTime);
            if (StandsStill(agent)) {
                m_Standing.push_back(agent.CrowdIndex);
            }
        }
    }
    // Those standing still take this step as obstacles only: Detour skips every agent that is not
    // walking, yet still lists it among the others' neighbours, to steer round and push off. A
    // squad kept in formation by its followers is half the crowd and costs nothing this way.
    for (const int index : m_Standing) {
        m_Crowd->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_INVALID;
    }
    m_Crowd->update(deltaTime, nullptr);
    for (const int index : m_Standing) {
        m_Crowd->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_WALKING;
    }
    for (Agent& agent : m_Agents) {
        if (agent.Alive && agent.Enabled) {
            ReadAfterStep(agent, deltaTime);
        }
    }
}

// Held in place (stopped), or with nowhere to go and no speed left: Detour's step could only push
// it, and a stopped agent is put back anyway.
bool NavCrowd::StandsStill(const Agent& agent) const {
    const dtCrowdAgent* crowdAgent = m_Crowd->getAgent(agent.CrowdIndex);
    if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING) {
        return false;
    }
    if (agent.Stopped) {
        return true;
    }
    const bool still = crowdAgent->vel[0] == 0.0f && crowdAgent->vel[1] == 0.0f && crowdAgent->vel[2] == 0.0f;
    return agent.Mode == Steering::Idle && !(crowdAgent->desiredSpeed > 0.0f) && still;
}

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
    return const_cast<Agent*>(static_cast<const NavCrowd*>(this)->Find(id));
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
    if (id.Generation == 0 || id.Index >= m_Agents.size()) {
        return nullptr;
    }
    const Agent& agent = m_Agents[id.Index];
    return agent.Alive && agent.Generation == id.Generation ? &agent : nullptr;
}

bool NavCrowd::Snap(const glm::vec3& position, glm::vec3& point, std::uint64_t& poly) const {
    if (!m_Query || !IsFinite(position)) {
        return false;
    }
    const dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m_Query->findNearestPoly(
            Floats(position), Floats(m_Mesh.GetSettings().QueryHalfExtents), &filter, &ref, nearest)) ||
        ref == 0) {
        return false;
    }
    point = ToVec(nearest);
    poly = ref;
    return true;
}

// A follower is warped a little every frame, nearly always over the polygon it stands on: that
// polygon answers without the search of the mesh around the point that Snap makes.
bool NavCrowd::SnapNear(const Agent& agent, const glm::vec3& position, glm::vec3& point,
                        std::uint64_t& poly) const {
    if (m_Query && agent.CrowdIndex >= 0 && IsFinite(position)) {
        const dtPolyRef standing = m_Crowd->getAgent(agent.CrowdIndex)->corridor.getFirstPoly();
        float closest[3];
        bool over = false;
        if (standing != 0 &&
            dtStatusSucceed(m_Query->closestPointOnPoly(standing, Floats(position), closest, &over)) &&
            over && std::abs(closest[1] - position.y) <= SameFloorHeight) {
            point = ToVec(closest);
            poly = standing;
            return true;
        }
    }
    return Snap(position, point, poly);
}

bool NavCrowd::MakeRoom(float radius) {
    if (!m_Crowd) {
        spdlog::error("navigation: the crowd could not be created; no agent can be added");
        return false;
    }
    if (m_InCrowd < m_Capacity && radius <= m_MaxRadius) {
        return true;
    }
    return CreateCrowd(m_InCrowd < m_Capacity ? m_Capacity : m_Capacity * 2, std::max(radius, m_MaxRadius));
}

// Makes a fresh Detour crowd and moves every enabled agent into it, in slot order so that the result
// depends only on the calls made. Detour cannot resize a crowd in place.
bool NavCrowd::CreateCrowd(int capacity, float maxRadius) {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxRadius, m_Mesh.GetDetourMesh())) {
        spdlog::error("navigation: cannot create a crowd for {} agents", capacity);
        return false;
    }
    // One avoidance setup for everyone: seven directions on two rings, refined once (30 samples a
    // step), which dodges smoothly at a cost that stays small with hundreds of agents.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.4f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);

    for (Agent& agent : m_Agents) {
        agent.CrowdIndex = -1;
    }
    m_Crowd = std::move(crowd);
    m_Capacity = capacity;
    m_MaxRadius = maxRadius;
    m_InCrowd = 0;
    bool allPlaced = true;
    for (std::size_t i = 0; i < m_Agents.size(); ++i) {
        Agent& agent = m_Agents[i];
        if (agent.Alive && agent.Enabled && !Place(agent)) {
            spdlog::error("navigation: agent {} lost its place when the crowd was rebuilt and was disabled",
                          i);
            agent.Enabled = false;
            allPlaced = false;
        }
    }
    return allPlaced;
}

bool NavCrowd::Place(Agent& agent) {
    const dtCrowdAgentParams params = MakeParams(agent.Settings, agent.Settings.Speed, false, true);
    const int index = m_Crowd->addAgent(Floats(agent.Position), &params);
    if (index < 0) {
        return false;
    }
    agent.CrowdIndex = index;
    ++m_InCrowd;
    dtCrowdAgent* crowdAgent = m_Crowd->getEditableAgent(index);
    // Keep its momentum when the crowd is rebuilt under it.
    std::copy_n(Floats(agent.Velocity), 3, crowdAgent->vel);
    agent.Position = ToVec(crowdAgent->npos);
    IssueRequest(agent);
    return true;
}

// What Detour's addAgent does to a fresh agent, done to this one where it stands in the crowd: a
// follower moved every frame would otherwise leave the crowd and join it again every frame.
void NavCrowd::Relocate(Agent& agent, std::uint64_t poly) {
    dtCrowdAgent* crowdAgent = m_Crowd->getEditableAgent(agent.CrowdIndex);
    crowdAgent->corridor.reset(static_cast<dtPolyRef>(poly), Floats(agent.Position));
    crowdAgent->boundary.reset();
    crowdAgent->partial = false;
    crowdAgent->topologyOptTime = 0.0f;
    crowdAgent->targetReplanTime = 0.0f;
    crowdAgent->nneis = 0;
    std::fill_n(crowdAgent->dvel, 3, 0.0f);
    std::fill_n(crowdAgent->nvel, 3, 0.0f);
    std::fill_n(crowdAgent->vel, 3, 0.0f);
    std::copy_n(Floats(agent.Position), 3, crowdAgent->npos);
    crowdAgent->desiredSpeed = 0.0f;
    crowdAgent->state = DT_CROWDAGENT_STATE_WALKING;
    crowdAgent->targetState = DT_CROWDAGENT_TARGET_NONE;
    IssueRequest(agent);
}

void NavCrowd::Unplace(Agent& agent) {
    if (agent.CrowdIndex < 0) {
        return;
    }
    m_Crowd->removeAgent(agent.CrowdIndex);
    agent.CrowdIndex = -1;
    --m_InCrowd;
}

// Tells Detour what the agent should be doing now, from its own state.
void NavCrowd::IssueRequest(Agent& agent) {
    if (agent.CrowdIndex < 0) {
        return;
    }
    if (agent.Stopped) {
        HoldStill(agent);
        return;
    }
    if (agent.Destination && agent.Mode != Steering::Arrived) {
        agent.Mode = Steering::Following;
        m_Crowd->requestMoveTarget(agent.CrowdIndex, static_cast<dtPolyRef>(agent.DestinationPoly),
                                   Floats(*agent.Destination));
        return;
    }
    if (agent.Destination) {
        const glm::vec3 rest(0.0f);
        m_Crowd->requestMoveVelocity(agent.CrowdIndex, Floats(rest));
        return;
    }
    m_Crowd->resetMoveTarget(agent.CrowdIndex);
}

void NavCrowd::ApplyParameters(const Agent& agent, float maxSpeed, bool avoid) {
    // Only agents on their way push off their neighbours: that push is what frees one that has run into
    // another standing in its way. Near the goal, or at rest, it would keep them drifting off the point.
    const bool separate = agent.Mode == Steering::Following && !agent.Stopped;
    const dtCrowdAgentParams params = MakeParams(agent.Settings, maxSpeed, separate, avoid);
    m_Crowd->updateAgentParameters(agent.CrowdIndex, &params);
}

// Stops at once rather than braking: a stopped agent is meant to stand where it was told to stop.
void NavCrowd::HoldStill(Agent& agent) {
    const glm::vec3 rest(0.0f);
    m_Crowd->requestMoveVelocity(agent.CrowdIndex, Floats(rest));
    dtCrowdAgent* crowdAgent = m_Crowd->getEditableAgent(agent.CrowdIndex);
    std::fill_n(crowdAgent->vel, 3, 0.0f);
    std::fill_n(crowdAgent->nvel, 3, 0.0f);
    std::fill_n(crowdAgent->dvel, 3, 0.0f);
    agent.Velocity = glm::vec3(0.0f);
    agent.Position = ToVec(crowdAgent->npos);
    agent.HoldPoly = crowdAgent->corridor.getFirstPoly();
}

void NavCrowd::Arrive(Agent& agent) {
    agent.Mode = Steering::Arrived;
    IssueRequest(agent);
    if (agent.Settings.AutoBraking) {
        // It has braked down to a crawl: settle it now rather than let it creep on.
        dtCrowdAgent* crowdAgent = m_Crowd->getEditableAgent(agent.CrowdIndex);
        std::fill_n(crowdAgent->vel, 3, 0.0f);
        agent.Velocity = glm::vec3(0.0f);
    }
}

void NavCrowd::SteerBeforeStep(Agent& agent, float deltaTime) {
    const NavAgentSettings& settings = agent.Settings;
    if (agent.Mode == Steering::Following && !agent.Stopped) {
        const float toStop = agent.Remaining - settings.StoppingDistance;
        ApplyParameters(agent, std::isfinite(toStop) ? BrakingSpeed(settings, toStop) : settings.Speed, true);
        return;
    }
    // Asked to stand still (stopped, or arrived), Detour's avoidance can only pick the zero velocity:
    // it samples no faster than the speed asked for. Skipping it saves the most expensive part of the
    // step for every agent at rest. An idle agent samples up to the speed it last wanted, so one that
    // has moved still dodges; one that never has (just placed or warped, like a soldier kept in
    // formation) can only pick zero as well.
    const bool atRest =
        agent.Stopped || agent.Mode == Steering::Arrived ||
        (agent.Mode == Steering::Idle && !(m_Crowd->getAgent(agent.CrowdIndex)->desiredSpeed > 0.0f));
    ApplyParameters(agent, settings.Speed, !atRest);
    if (agent.Mode != Steering::Approaching || agent.Stopped) {
        return;
    }
    // Detour eases every agent into its goal over the last two radii and never quite gets there; on this
    // last straight stretch the agent is steered by velocity instead, braking at its own acceleration.
    glm::vec3 toEnd = agent.EndPoint - agent.Position;
    toEnd.y = 0.0f;
    const float distance = HorizontalLength(toEnd);
    const float toStop = distance - settings.StoppingDistance;
    glm::vec3 velocity(0.0f);
    if (toStop > 0.0f && distance > 1e-6f) {
        const float speed = std::min(BrakingSpeed(settings, toStop), toStop / deltaTime);
        velocity = toEnd * (speed / distance);
    }
    m_Crowd->requestMoveVelocity(agent.CrowdIndex, Floats(velocity));
}

void NavCrowd::ReadAfterStep(Agent& agent, float deltaTime) {
    const NavAgentSettings& settings = agent.Settings;
    dtCrowdAgent* crowdAgent = m_Crowd->getEditableAgent(agent.CrowdIndex);
    if (agent.Stopped) {
        // Others may have shoved it while resolving collisions; put it back.
        if (ToVec(crowdAgent->npos) != agent.Position) {
            crowdAgent->corridor.reset(static_cast<dtPolyRef>(agent.HoldPoly), Floats(agent.Position));
            std::copy_n(Floats(agent.Position), 3, crowdAgent->npos);
        }
        std::fill_n(crowdAgent->vel, 3, 0.0f);
        agent.Velocity = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 previous = agent.Position;
    agent.Position = ToVec(crowdAgent->npos);
    agent.Velocity = ToVec(crowdAgent->vel);

    const float radius = WorkingRadius(settings);
    switch (agent.Mode) {
        case Steering::Following: {
            if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                spdlog::debug("navigation: no path to the destination");
                agent.PathFound = false;
                agent.Remaining = Infinity;
                break;
            }
            if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) {
                break;
            }
            agent.PathFound = true;
            if (crowdAgent->ncorners == 0) {
                // Detour drops a goal it is standing on from the corner list.
                agent.EndPoint = ToVec(crowdAgent->corridor.getTarget());
                agent.Remaining = glm::distance(agent.Position, agent.EndPoint);
                if (agent.Remaining <= settings.StoppingDistance + ArrivalTolerance) {
                    Arrive(agent);
                } else {
                    agent.Mode = Steering::Approaching;
                }
                break;
            }
            float remaining = 0.0f;
            glm::vec3 from = agent.Position;
            for (int i = 0; i < crowdAgent->ncorners; ++i) {
                const glm::vec3 corner = ToVec(crowdAgent->cornerVerts + 3 * i);
                remaining += glm::distance(from, corner);
                from = corner;
            }
            const bool endInSight =
                crowdAgent->ncorners == 1 &&
                (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
            if ((crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
                // Only the next few corners are known; the rest is at least the straight line to the goal.
                remaining += glm::distance(from, ToVec(crowdAgent->corridor.getTarget()));
            }
            agent.Remaining = remaining;
            if (endInSight) {
                agent.EndPoint = ToVec(crowdAgent->cornerVerts);
                if (remaining <= settings.StoppingDistance + ArrivalTolerance) {
                    Arrive(agent);
                } else if (remaining <= settings.StoppingDistance + 2.0f * radius) {
                    agent.Mode = Steering::Approaching;
                }
            }
            break;
        }
        case Steering::Approaching: {
            agent.Remaining = glm::distance(agent.Position, agent.EndPoint);
            // Without braking it may run over the point between two steps; that counts as arriving.
            const bool passed = glm::dot(agent.EndPoint - previous, agent.EndPoint - agent.Position) < 0.0f;
            if (passed || agent.Remaining <= settings.StoppingDistance + ArrivalTolerance) {
                Arrive(agent);
            } else if (agent.Remaining >
                       settings.StoppingDistance + 3.0f * radius + BrakingDistance(settings)) {
                // Pushed well off the last stretch: let Detour find the way again.
                agent.Mode = Steering::Following;
                IssueRequest(agent);
            }
            break;
        }
        case Steering::Arrived:
            agent.Remaining = glm::distance(agent.Position, agent.EndPoint);
            break;
        case Steering::Idle:
            break;
    }

    // Our own turning: face the direction of travel, no faster than the angular speed allows.
    if (HorizontalLength(agent.Velocity) > MinTurnSpeed) {
        const float wanted = std::atan2(agent.Velocity.x, agent.Velocity.z);
        const float maxTurn = glm::radians(settings.AngularSpeed) * deltaTime;
        const float turn = std::clamp(WrapAngle(wanted - agent.Yaw), -maxTurn, maxTurn);
        agent.Yaw = WrapAngle(agent.Yaw + turn);
    }
}

}  // namespace engine
