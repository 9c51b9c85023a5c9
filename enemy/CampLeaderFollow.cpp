/*
 * Steers a camp's soldiers behind their leader. OnStart takes the leader and the live soldier list
 * from the camp; each update then works out one destination per soldier and passes it to the base
 * class's SetDestination. That destination is the shared point behind the leader plus a push away
 * from neighbours, or a step away from the leader when he faces the soldier at close range.
 */
#include "enemy/CampLeaderFollow.h"

#include "enemy/EnemyCamp.h"
#include "enemy/EnemyHorseman.h"
#include "enemy/EnemyInfantry.h"
#include "engine/behavior/IMover.h"
#include "engine/behavior/TaskFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace tervane {

namespace {
// Vectors shorter than this count as having no direction; dividing by their length could put
// infinities or NaN into a destination.
constexpr float MinimumLength = 1e-5f;
// Leader and soldier face each other when their forward vectors' dot product is below this.
constexpr float FacingDot = -0.5f;

glm::vec3 SafeNormalize(const glm::vec3& vector) {
    const float length = glm::length(vector);
    return length < MinimumLength ? glm::vec3(0.0f) : vector / length;
}
}  // namespace

void CampLeaderFollow::DeclareFields(engine::bt::TaskFields& fields) {
    CampNavMeshGroupMovement::DeclareFields(fields);
    fields.Add("neighborDistance", neighborDistance);
    fields.Add("leaderBehindDistance", leaderBehindDistance);
    fields.Add("separationDistance", separationDistance);
    fields.Add("aheadDistance", aheadDistance);
    fields.Add("leader", leader);
}

void CampLeaderFollow::OnReset() {
    CampNavMeshGroupMovement::OnReset();
    neighborDistance = 10.0f;
    leaderBehindDistance = 2.0f;
    separationDistance = 2.0f;
    aheadDistance = 2.0f;
    leader = nullptr;
    leaderTransform.Reset();
    leaderAgent = nullptr;
}

// The camp's getters are called only once it has a record. Otherwise leader and list are both
// null, and AssignDestinations returns at once.
void CampLeaderFollow::OnStart() {
    auto* camp = GetComponent<EnemyCamp>();
    const bool hasRecord = camp != nullptr && camp->GetCampData() != nullptr;
    StartFollowing(hasRecord ? camp->GetHorseman() : nullptr,
                   hasRecord ? &camp->GetInfantryGroup() : nullptr);
}

void CampLeaderFollow::StartFollowing(EnemyHorseman* horseman, std::vector<EnemyInfantry*>* group) {
    leader.Set(horseman ? horseman->GetGameObject() : nullptr);
    leaderTransform = horseman ? horseman->GetTransform() : nullptr;
    leaderAgent = horseman ? horseman->GetNavMeshAgent() : nullptr;
    StartGroup(group);
}

engine::bt::TaskStatus CampLeaderFollow::OnUpdate() {
    AssignDestinations();
    return engine::bt::TaskStatus::Running;
}

void CampLeaderFollow::AssignDestinations() {
    if (!leaderTransform || agents == nullptr) {
        return;
    }
    // Computed once per tick, since the point is the same for the whole squad.
    const glm::vec3 behind = LeaderBehindPosition();
    const glm::vec3 leaderPosition = leaderTransform->GetPosition();
    // The size is read again every step: a soldier struck meanwhile has left the list.
    for (int i = 0; i < GroupSize(); ++i) {
        const glm::vec3 position = SoldierTransform(i)->GetPosition();
        glm::vec3 destination;
        if (LeaderLookingAtAgent(i) && glm::distance(leaderPosition, position) < aheadDistance.Get()) {
            // With the leader at (0, 0, 0), the soldier at (0, 0, 1) and aheadDistance 2, the
            // soldier is sent to (0, 0, 3).
            destination = position + SafeNormalize(position - leaderPosition) * aheadDistance.Get();
        } else {
            destination = behind + DetermineSeparation(i);
        }
        SetDestination(i, destination);
    }
}

// Only the direction of the velocity counts: a leader at (0, 0, 10) moving at (0, 0, 5) gives (0,
// 0, 8) with the default distance of 2.
glm::vec3 CampLeaderFollow::LeaderBehindPosition() const {
    const glm::vec3 velocity = leaderAgent ? leaderAgent->Velocity() : glm::vec3(0.0f);
    return leaderTransform->GetPosition() + SafeNormalize(-velocity) * leaderBehindDistance.Get();
}

bool CampLeaderFollow::LeaderLookingAtAgent(int agentIndex) const {
    // Opposite headings give -1 and pass; headings at right angles give 0 and fail. Positions play
    // no part here, so the caller checks the distance itself.
    return glm::dot(leaderTransform->Forward(), SoldierTransform(agentIndex)->Forward()) < FacingDot;
}

glm::vec3 CampLeaderFollow::DetermineSeparation(int agentIndex) const {
    const glm::vec3 position = SoldierTransform(agentIndex)->GetPosition();
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int j = 0; j < GroupSize(); ++j) {
        if (j == agentIndex) {
            continue;
        }
        const glm::vec3 offset = SoldierTransform(j)->GetPosition() - position;
        if (glm::dot(offset, offset) < neighborDistance.Get()) {
            sum += offset;
            ++count;
        }
    }
    if (count == 0) {
        return glm::vec3(0.0f);
    }
    // One neighbour at offset (1, 0, 0) gives a push of (-2, 0, 0) with the default distance.
    // Neighbours whose offsets cancel out give no push.
    return SafeNormalize(-(sum / static_cast<float>(count))) * separationDistance.Get();
}

// Expects a non-null list and an index below GroupSize(); neither is checked.
engine::Transform* CampLeaderFollow::SoldierTransform(int index) const {
    return (*agents)[static_cast<size_t>(index)]->GetTransform();
}

}  // namespace tervane
