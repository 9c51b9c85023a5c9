#pragma once

#include "enemy/EnemyData.h"
#include "entity/Entity.h"

#include <cstdint>
#include <memory>

namespace engine {
class Routine;
}

namespace tervane {

class EnemyCamp;
class EntityOutput;
class Player;

/// Base of the enemies, the mounted leaders and the foot soldiers. An enemy joins the level's
/// enemy group on every show, has no hit points (one strike by the rider's lance kills it), is then
/// carried on the lance, and falls to the ground for good when the rider throws its load off.
class Enemy : public Entity {
public:
    /// Variable of the enemies' trees that holds the rider's object.
    static constexpr const char* PlayerVariable = "Player";
    /// Id a ChopDamage marker must carry for its touch to kill.
    static constexpr int32_t KillingChopId = 2;
    /// Slots on the lance lie this far apart along the carry point's forward axis.
    static constexpr float PickSpacing = 3.0f;
    /// Below this height a falling enemy has landed.
    static constexpr float LandedHeight = 0.1f;

    ~Enemy() override;

    /// The record of the current show; null before the first show.
    EnemyData* GetEnemyData() const { return data.get(); }

    /// Whether the enemy has been struck down.
    virtual bool IsDeath() const;
    /// Sets a soldier loose once its leader is dead; nothing for the base.
    virtual void Free() {}
    /// Starts the enemy when the level starts; nothing for the base.
    virtual void Play() {}
    /// Plays the running feedback.
    virtual void Run();
    /// Falls off the rider's lance: waits a random instant, turns, slides back and lands.
    virtual void ThrowOff();

    /// Null when the asset has no navigation agent.
    engine::bt::IMover* GetNavMeshAgent() const;
    /// Entity id of the camp that spawned the enemy (0 before the first show).
    int32_t GetOwnerId() const;
    void Rush() {}
    void Attack() {}
    /// Marks the enemy dead: agent and root collider off, be-hit feedback, counted by the level.
    void Death();

    /// The camp that spawned the enemy, while it is shown; null otherwise.
    EnemyCamp* GetOwnerCamp() const;
    /// The rider that the marker says it belongs to, or null.
    static Player* GetPlayer(const EntityOutput& output);
    /// The rider registered in the data-node tree, or null.
    static Player* GetPlayer();

    /// A collider entered the enemy's trigger: a killing ChopDamage marker on it strikes the enemy.
    void OnTriggerEnter(engine::Component* other) override;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;

    /// Enables the navigation agent (if any) and the root collider.
    void SetAliveComponent();
    void SetCommonField();
    void CreateCharacterAnimancer();
    void CreateHorseAnimancer();
    /// Shows a character model on the "ModelPoint" child.
    void ShowCharacterModel(int32_t typeId);
    /// Shows a horse model on the "HorsePoint" child, which then brings the rider of `characterTypeId`.
    void ShowHorseModel(int32_t typeId, int32_t characterTypeId);
    void PlayBehaviorTree();
    void StopBehaviorTree();
    /// Leaves the camp's squad.
    void RemoveSelfFromGroup();
    /// Hands the rider's object to the tree as "Player" and starts the tree.
    void PlayBehaviorTreeAgainstPlayer();
    /// Gets or adds the follow component and points it at `follow`.
    void FollowPoint(engine::Transform* follow, const glm::vec3& offset, const glm::quat& rotation);
    /// Removes the follow component if there is one.
    void StopFollowing();

    /// The strike itself, once the marker has been recognised as a ChopDamage.
    void TriggerChopDamage(const EntityOutput& output);
    /// What each kind does in the middle of being struck (after the be-pick clip).
    virtual void OnStruck() {}

    /// Marks the enemy dead or alive without a strike; an enemy never shown gets a blank record.
    void SetDeath(bool death);

    std::shared_ptr<EnemyData> data;

private:
    engine::Routine ThrowOffIE();
};

}  // namespace tervane
