/*
 * Carries an enemy from its show through death to being thrown off. OnShow gathers the object's
 * components into the record `data`, which the other methods work through. A killing chop goes
 * from OnTriggerEnter to TriggerChopDamage, which stops the behavior tree, marks the enemy dead
 * and makes it follow the rider's carry point. ThrowOff later starts a timed sequence that
 * releases the enemy and lets it drop. Sequences and tweens are registered under this object, so
 * that OnHide and the destructor can stop them.
 */
#include "enemy/Enemy.h"

#include "enemy/EnemyCamp.h"
#include "enemy/EnemyFollow.h"
#include "enemy/IEnemyAnimancer.h"
#include "enemy/IEnemyBody.h"
#include "enemy/IEnemyFeed.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/IMover.h"
#include "engine/core/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "engine/scene/World.h"
#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/SequenceWait.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "entity/CharacterModelData.h"
#include "entity/EntityExtension.h"
#include "entity/EntityOutput.h"
#include "entity/HorseModelData.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"

#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

#include <string>

namespace tervane {

namespace {
constexpr const char* ThrowOffSequence = "ThrowOff";
constexpr float ThrowOffMinWait = 0.01f;
constexpr float ThrowOffMaxWait = 0.3f;
constexpr float ThrowOffTurnSeconds = 0.3f;
constexpr float ThrowOffMinSpeed = 2.0f;
constexpr float ThrowOffMaxSpeed = 7.0f;
// The picked enemy lies across the lance: this turn comes after the carry point's rotation.
const glm::quat PickRotation(-0.5f, -0.5f, -0.5f, -0.5f);  // w, x, y, z

// The cast crosses from the mover interface to engine::Behaviour. A null agent, or one that is no
// Behaviour, is left alone.
void SetAgentEnabled(engine::bt::IMover* agent, bool enabled) {
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(agent)) {
        behaviour->SetEnabled(enabled);
    }
}

IEnemyAnimancer* FindAnimancer(engine::Transform* root, std::string_view childName) {
    engine::Transform* child = engine::TransformUtility::FindChild(root, std::string(childName));
    return child ? child->GetGameObject()->GetComponent<IEnemyAnimancer>() : nullptr;
}
}  // namespace

Enemy::~Enemy() {
    // The engine may already be gone at this point. While it exists, a sequence or tween left
    // running would go on using the destroyed enemy.
    if (auto* engineRoot = engine::Engine::Current()) {
        engineRoot->Sequences().StopAll(this);
        engineRoot->Tweens().KillTarget(this);
    }
}

bool Enemy::IsDeath() const {
    return data && data->IsDeath();
}

void Enemy::Run() {
    if (data && data->Feed()) {
        data->Feed()->PlayRun();
    }
}

engine::bt::IMover* Enemy::GetNavMeshAgent() const {
    return data ? data->NavMeshAgent() : nullptr;
}

int32_t Enemy::GetOwnerId() const {
    return data ? data->OwnerId() : 0;
}

void Enemy::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    data = RecordAs<EnemyData>(userData);
    if (!data) {
        // Only camps show enemies, always with an EnemyData: anything else is a programming error,
        // reported loudly but without taking the level down.
        spdlog::error("Enemy {} shown without an EnemyData; it stays inert", Id());
        return;
    }
    // The components are stored in the record rather than in the enemy, so each new record has to
    // be filled again.
    engine::GameObject* root = GetGameObject();
    data->SetTree(root->GetComponent<engine::bt::BehaviorTree>());
    data->SetFeed(root->GetComponentInChildren<IEnemyFeed>(true));
    data->SetNavMeshAgent(root->GetComponent<engine::bt::IMover>());
    data->SetRigidbody(root->GetComponent<IEnemyBody>());
    SetCommonField();
    if (auto* game = GameEntry::Game()) {
        game->AddEnemyToGroup(this);
    }
    SetAliveComponent();
}

void Enemy::OnHide(bool isShutdown, const framework::UserData& userData) {
    // Stopped before the rest of the hide, so that a throw-off still waiting cannot resume on a
    // hidden enemy.
    if (auto* engineRoot = engine::Engine::Current()) {
        engineRoot->Sequences().StopAll(this);
        engineRoot->Tweens().KillTarget(this);
    }
    // One carried off the level on the lance, hidden before its throw-off ended, would otherwise go
    // back to the pool still following the lance, and the next enemy shown from the pool with it.
    StopFollowing();
    Entity::OnHide(isShutdown, userData);
}

// Switches on again what Death switched off; without this, an enemy shown from the pool after
// dying would have no working agent or collider.
void Enemy::SetAliveComponent() {
    SetAgentEnabled(data->NavMeshAgent(), true);
    if (data->Rigidbody()) {
        data->Rigidbody()->SetColliderEnabled(true);
    }
}

void Enemy::SetCommonField() {
    data->SetIsDeath(false);
}

// Needs a record. If the child or its component is missing, null is stored, and TriggerChopDamage
// and ThrowOffIE test for that before playing anything.
void Enemy::CreateCharacterAnimancer() {
    data->SetCharacterAnimancer(FindAnimancer(GetTransform(), Constant::AccessoryPoint::CharacterAnimancer));
}

void Enemy::CreateHorseAnimancer() {
    data->SetHorseAnimancer(FindAnimancer(GetTransform(), Constant::AccessoryPoint::HorseAnimancer));
}

void Enemy::ShowCharacterModel(int32_t typeId) {
    if (GameEntry::Entity() == nullptr) {
        return;  // built outside a running game (unit tests): no models to show
    }
    auto& entities = *GameEntry::Entity();
    // The model is an entity of its own: it gets a fresh serial id, and this enemy's id and the
    // point's name travel in its record.
    EntityExtension::ShowCharacterModel(
        entities,
        std::make_shared<CharacterModelData>(EntityExtension::GenerateSerialId(entities), typeId, Id(),
                                             std::string(Constant::AccessoryPoint::CharacterModel)));
}

void Enemy::ShowHorseModel(int32_t typeId, int32_t characterTypeId) {
    if (GameEntry::Entity() == nullptr) {
        return;  // built outside a running game (unit tests): no models to show
    }
    auto& entities = *GameEntry::Entity();
    EntityExtension::ShowHorseModel(
        entities,
        std::make_shared<HorseModelData>(EntityExtension::GenerateSerialId(entities), typeId, Id(),
                                         std::string(Constant::AccessoryPoint::Horse), characterTypeId));
}

// Expects a record, unlike PlayBehaviorTreeAgainstPlayer, which tolerates a missing one.
void Enemy::PlayBehaviorTree() {
    if (data->Tree()) {
        data->Tree()->EnableBehavior();
    }
}

void Enemy::StopBehaviorTree() {
    if (data->Tree()) {
        data->Tree()->DisableBehavior();
    }
}

void Enemy::PlayBehaviorTreeAgainstPlayer() {
    engine::bt::BehaviorTree* tree = data ? data->Tree() : nullptr;
    if (tree == nullptr) {
        return;
    }
    Player* player = GetPlayer();
    // Set before the tree is enabled, so that its tasks find the current player from the start.
    // Without a player the variable becomes null.
    tree->SetVariableValue(PlayerVariable, player ? player->GetGameObject() : nullptr);
    tree->EnableBehavior();
}

void Enemy::RemoveSelfFromGroup() {
    if (EnemyCamp* camp = GetOwnerCamp()) {
        camp->RemoveInfantryFromGroup(this);
    }
}

// Looks the camp up by id on each call instead of keeping a pointer. An owner that is not an
// EnemyCamp gives null.
EnemyCamp* Enemy::GetOwnerCamp() const {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr || !data) {
        return nullptr;
    }
    return dynamic_cast<EnemyCamp*>(entities->GetEntity(data->OwnerId()));
}

Player* Enemy::GetPlayer(const EntityOutput& output) {
    engine::Transform* owner = output.Owner();
    return owner ? owner->GetGameObject()->GetComponent<Player>() : nullptr;
}

// Reads the player from the data nodes, while the other overload takes the one that owns the
// striking marker.
Player* Enemy::GetPlayer() {
    auto* nodes = GameEntry::DataNode();
    return nodes ? nodes->GetData(Constant::DataNode::PlayerEntityLogic).GetObject<Player>() : nullptr;
}

void Enemy::OnTriggerEnter(engine::Component* other) {
    // A dead enemy's collider is off; this also drops a touch already queued in the same step.
    if (other == nullptr || !data || data->IsDeath()) {
        return;
    }
    const auto* output = other->GetGameObject()->GetComponent<EntityOutput>();
    if (output == nullptr || output->OutputType() != EntityOutputType::ChopDamage) {
        return;
    }
    TriggerChopDamage(*output);
}

// Only the marker with KillingChopId has an effect. Relies on OnTriggerEnter having checked that
// there is a record and that the enemy is still alive.
void Enemy::TriggerChopDamage(const EntityOutput& output) {
    if (output.Id() != KillingChopId) {
        return;
    }
    if (data->CharacterAnimancer()) {
        data->CharacterAnimancer()->PlayBePick();
    }
    OnStruck();
    // The tree stops before Death disables the agent, so that its tasks do not go on steering a
    // disabled one.
    StopBehaviorTree();
    Death();
    Player* player = GetPlayer(output);
    if (player == nullptr) {
        // The enemy is already dead here; it just is not picked up.
        spdlog::error("Enemy {} struck by a ChopDamage marker that belongs to no rider", Id());
        return;
    }
    player->AddPickEnemy(this);
    // Read after AddPickEnemy, so that this enemy is counted too: a count of 3 puts it at 3 *
    // PickSpacing along z, clear of those picked before.
    const float slot = PickSpacing * static_cast<float>(player->GetPickEnemyCount());
    FollowPoint(player->GetWeaponCarryCharacterPoint(), glm::vec3(0.0f, 0.0f, slot), PickRotation);
}

// Needs a record. Agent and collider stay off until SetAliveComponent runs on the next show.
void Enemy::Death() {
    SetAgentEnabled(data->NavMeshAgent(), false);
    if (data->Rigidbody()) {
        data->Rigidbody()->SetColliderEnabled(false);
    }
    data->SetIsDeath(true);
    if (data->Feed()) {
        data->Feed()->PlayBeHit();
    }
    if (auto* game = GameEntry::Game()) {
        game->AddDeathEnemyToGroup(this);
    }
}

// Keeps to one follow component per enemy: an existing one is given the new target instead of a
// second being added.
void Enemy::FollowPoint(engine::Transform* follow, const glm::vec3& offset, const glm::quat& rotation) {
    auto* component = GetGameObject()->GetComponent<EnemyFollow>();
    if (component == nullptr) {
        component = GetGameObject()->AddComponent<EnemyFollow>();
    }
    component->Init(follow, offset, rotation);
}

void Enemy::StopFollowing() {
    if (auto* component = GetGameObject()->GetComponent<EnemyFollow>()) {
        // Removed at once, so that the follower no longer competes with the turn and the velocity
        // that ThrowOffIE applies next. Without a follower the call does nothing.
        GetGameObject()->GetWorld()->DestroyComponentImmediate(component);
    }
}

// Also works before the first show: a bare record is created to hold the flag.
void Enemy::SetDeath(bool death) {
    if (!data) {
        data = std::make_shared<EnemyData>(Id(), 0, 0);
    }
    data->SetIsDeath(death);
}

void Enemy::ThrowOff() {
    // Started under this object, which lets StopAll(this) end it early. Needs a current engine.
    engine::Engine::Current()->Sequences().Start(this, ThrowOffSequence, ThrowOffIE());
}

engine::Routine Enemy::ThrowOffIE() {
    engine::Engine& engineRoot = *engine::Engine::Current();
    engine::Random& random = engineRoot.GetRandom();
    // A stack of picked enemies comes loose one by one.
    co_await engine::WaitForSeconds(random.Range(ThrowOffMinWait, ThrowOffMaxWait));
    StopFollowing();
    if (data && data->CharacterAnimancer()) {
        data->CharacterAnimancer()->PlayDeathOnGround();
    }
    engine::Transform* transform = GetTransform();
    const float heading = random.Range(0.0f, 360.0f);
    // Only the turn about the y axis is set, so the enemy ends level, facing a random way; a
    // heading of 90 is a quarter turn.
    const glm::quat landing(glm::radians(glm::vec3(0.0f, heading, 0.0f)));
    // The turn runs alongside the fall below. Its callbacks hold a raw transform pointer, so the
    // target is set to let KillTarget(this) end it before the enemy goes away.
    engineRoot.Tweens()
        .To([transform] { return transform->GetRotation(); },
            [transform](const glm::quat& rotation) { transform->SetRotation(rotation); }, landing,
            ThrowOffTurnSeconds)
        .SetTarget(this);
    IEnemyBody* body = data ? data->Rigidbody() : nullptr;
    if (body) {
        // Must come before the velocity, because a kinematic body does not move by its velocity.
        // The push goes backwards from the facing at this moment, not from the landing heading.
        body->SetKinematic(false);
        body->SetVelocity(-transform->Forward() * random.Range(ThrowOffMinSpeed, ThrowOffMaxSpeed));
    }
    // Checks the height once per frame; an enemy already at or below LandedHeight skips the wait.
    while (transform->GetPosition().y > LandedHeight) {
        co_await engine::NextFrame();
    }
    if (body) {
        // Kinematic again, so that the body rests where it landed instead of falling on.
        body->SetKinematic(true);
    }
}

}  // namespace tervane
