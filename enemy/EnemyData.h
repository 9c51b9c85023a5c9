#pragma once

#include "entity/EntityData.h"

#include <cstdint>

namespace engine::bt {
class BehaviorTree;
class IMover;
}  // namespace engine::bt

namespace tervane {

class IEnemyAnimancer;
class IEnemyBody;
class IEnemyFeed;

/// The record of a leader or a foot soldier. Its references point into the enemy's own objects,
/// are filled when it is shown and are not owned.
class EnemyData : public EntityData {
public:
    /// `ownerId` is the entity id of the camp that spawned the enemy.
    EnemyData(int32_t entityId, int32_t typeId, int32_t ownerId)
        : EntityData(entityId, typeId), ownerId(ownerId) {}

    engine::bt::BehaviorTree* Tree() const { return tree; }
    void SetTree(engine::bt::BehaviorTree* value) { tree = value; }
    IEnemyFeed* Feed() const { return feed; }
    void SetFeed(IEnemyFeed* value) { feed = value; }
    IEnemyAnimancer* CharacterAnimancer() const { return characterAnimancer; }
    void SetCharacterAnimancer(IEnemyAnimancer* value) { characterAnimancer = value; }
    /// The horse's driver; null for a foot soldier.
    IEnemyAnimancer* HorseAnimancer() const { return horseAnimancer; }
    void SetHorseAnimancer(IEnemyAnimancer* value) { horseAnimancer = value; }
    int32_t OwnerId() const { return ownerId; }
    void SetOwnerId(int32_t value) { ownerId = value; }
    /// Null when the asset has no navigation agent.
    engine::bt::IMover* NavMeshAgent() const { return navMeshAgent; }
    void SetNavMeshAgent(engine::bt::IMover* value) { navMeshAgent = value; }
    IEnemyBody* Rigidbody() const { return rigidbody; }
    void SetRigidbody(IEnemyBody* value) { rigidbody = value; }
    /// True once the enemy has been struck.
    bool IsDeath() const { return isDeath; }
    void SetIsDeath(bool value) { isDeath = value; }

private:
    engine::bt::BehaviorTree* tree = nullptr;
    IEnemyFeed* feed = nullptr;
    IEnemyAnimancer* characterAnimancer = nullptr;
    IEnemyAnimancer* horseAnimancer = nullptr;
    int32_t ownerId;
    engine::bt::IMover* navMeshAgent = nullptr;
    IEnemyBody* rigidbody = nullptr;
    bool isDeath = false;
};

}  // namespace tervane
