/*
 * Connects the group-movement task to the soldiers' navigation agents. OnStart finds the camp's
 * list and StartGroup readies the agents; SetDestination and Velocity then work by index, and
 * OnEnd halts the agents again. The list is held by pointer, so its size can change between calls.
 */
#include "enemy/CampNavMeshGroupMovement.h"

#include "enemy/EnemyCamp.h"
#include "enemy/EnemyInfantry.h"
#include "engine/behavior/IMover.h"
#include "engine/behavior/TaskFields.h"

#include <glm/geometric.hpp>

namespace tervane {

namespace {
// Destinations closer than this (squared) are the same one, so agents are not re-sent every tick.
constexpr float SameDestinationSquared = 1e-10f;
}  // namespace

void CampNavMeshGroupMovement::DeclareFields(engine::bt::TaskFields& fields) {
    GroupMovement::DeclareFields(fields);
    fields.Add("speed", speed);
    fields.Add("angularSpeed", angularSpeed);
}

void CampNavMeshGroupMovement::OnReset() {
    GroupMovement::OnReset();
    agents = nullptr;
    speed = 10.0f;
    angularSpeed = 120.0f;
}

int CampNavMeshGroupMovement::GroupSize() const {
    return agents ? static_cast<int>(agents->size()) : 0;
}

// The index must be below GroupSize(), which also rules out a null list. A soldier without an
// agent yields false.
bool CampNavMeshGroupMovement::SetDestination(int index, const glm::vec3& target) {
    engine::bt::IMover* agent = (*agents)[static_cast<size_t>(index)]->GetNavMeshAgent();
    if (agent == nullptr) {
        return false;
    }
    const glm::vec3 change = agent->GetDestination() - target;
    // The limit is a squared length, so targets within 0.00001 units of the current destination
    // count as unchanged.
    if (glm::dot(change, change) < SameDestinationSquared) {
        return true;
    }
    return agent->SetDestination(target);
}

glm::vec3 CampNavMeshGroupMovement::Velocity(int index) const {
    const engine::bt::IMover* agent = (*agents)[static_cast<size_t>(index)]->GetNavMeshAgent();
    return agent ? agent->Velocity() : glm::vec3(0.0f);
}

void CampNavMeshGroupMovement::OnStart() {
    GroupMovement::OnStart();
    auto* camp = GetComponent<EnemyCamp>();
    // Without a camp or its record the list is null, so GroupSize() is 0.
    StartGroup(camp && camp->GetCampData() ? &camp->GetInfantryGroup() : nullptr);
}

void CampNavMeshGroupMovement::StartGroup(std::vector<EnemyInfantry*>* group) {
    agents = group;
    if (agents == nullptr) {
        return;
    }
    for (EnemyInfantry* soldier : *agents) {
        if (engine::bt::IMover* agent = soldier->GetNavMeshAgent()) {
            agent->SetSpeed(speed.Get());
            agent->SetAngularSpeed(angularSpeed.Get());
            // OnEnd leaves the agents stopped, so a restarted task has to release them.
            agent->SetStopped(false);
        }
    }
}

void CampNavMeshGroupMovement::OnEnd() {
    if (agents != nullptr) {
        for (EnemyInfantry* soldier : *agents) {
            if (engine::bt::IMover* agent = soldier ? soldier->GetNavMeshAgent() : nullptr) {
                agent->SetStopped(true);
            }
        }
    }
    GroupMovement::OnEnd();
}

}  // namespace tervane
