#pragma once

#include "entity/EntityData.h"

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::bt {
class BehaviorTree;
}

namespace tervane {

class EnemyHorseman;
class EnemyInfantry;

/// A camp's record: its tree, its leader and squad once they have been shown, and its queue points.
/// Every reference is an observer into live entities, cleared when the camp is hidden.
class EnemyCampData : public EntityData {
public:
    /// The squad size from which the camp counts as ready; never changed.
    static constexpr int32_t DefaultInfantryCount = 20;

    EnemyCampData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}

    engine::bt::BehaviorTree* Tree() const { return tree; }
    void SetTree(engine::bt::BehaviorTree* value) { tree = value; }
    /// Null until the leader's show succeeds, and after the camp is hidden.
    EnemyHorseman* Horseman() const { return horseman; }
    void SetHorseman(EnemyHorseman* value) { horseman = value; }
    /// The live squad list itself (the group-movement task keeps a reference to it).
    std::vector<EnemyInfantry*>& InfantryGroup() { return infantryGroup; }
    const std::vector<EnemyInfantry*>& InfantryGroup() const { return infantryGroup; }
    void SetInfantryGroup(std::vector<EnemyInfantry*> value) { infantryGroup = std::move(value); }
    /// The queue points in child order.
    std::vector<engine::Transform*>& QueuePointGroup() { return queuePointGroup; }
    const std::vector<engine::Transform*>& QueuePointGroup() const { return queuePointGroup; }
    void SetQueuePointGroup(std::vector<engine::Transform*> value) { queuePointGroup = std::move(value); }
    int32_t InfantryCount() const { return infantryCount; }

private:
    engine::bt::BehaviorTree* tree = nullptr;
    EnemyHorseman* horseman = nullptr;
    std::vector<EnemyInfantry*> infantryGroup;
    std::vector<engine::Transform*> queuePointGroup;
    int32_t infantryCount = DefaultInfantryCount;
};

}  // namespace tervane
