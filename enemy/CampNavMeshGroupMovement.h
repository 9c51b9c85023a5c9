#pragma once

#include "engine/behavior/GroupMovement.h"
#include "engine/behavior/Shared.h"

#include <vector>

namespace tervane {

class EnemyInfantry;

/// Moves a camp's squad on the navigation mesh: the members are the camp's live squad list, each
/// walked by its own navigation agent. Runs in the camp's tree.
class CampNavMeshGroupMovement : public engine::bt::GroupMovement {
public:
    void DeclareFields(engine::bt::TaskFields& fields) override;
    void OnReset() override;

    int GroupSize() const override;
    /// True without touching the agent when it is already bound for `target`.
    bool SetDestination(int index, const glm::vec3& target) override;
    glm::vec3 Velocity(int index) const override;

    /// Steers `agents` (the camp's own list, kept by reference): each agent gets the task's speeds
    /// and is released. OnStart calls it with the camp of the tree's object.
    void StartGroup(std::vector<EnemyInfantry*>* agents);
    /// The squad list being steered, or null.
    const std::vector<EnemyInfantry*>* GetAgents() const { return agents; }

protected:
    void OnStart() override;
    void OnEnd() override;

    std::vector<EnemyInfantry*>* agents = nullptr;
    engine::bt::SharedFloat speed{10.0f};
    engine::bt::SharedFloat angularSpeed{120.0f};
};

}  // namespace tervane
