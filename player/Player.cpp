/*
 * Ties the rider entity to its PlayerData record and to the parts stored in it. OnShow accepts the
 * record, creates and initialises the parts, then requests the camera point and horse model;
 * models that attach later supply the animation players. From then on OnUpdate picks the target
 * state from the joystick, FixedUpdate turns and moves the rider, and the action methods pass each
 * action on to feedback, animation, combat and camera. The record also holds the carried enemies,
 * whose share of the level sets the camera's base value.
 */
#include "player/Player.h"

#include "enemy/Enemy.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "entity/CharacterAnimancer.h"
#include "entity/CharacterModel.h"
#include "entity/EntityExtension.h"
#include "entity/EntityOutput.h"
#include "entity/HorseModel.h"
#include "entity/HorseModelData.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "player/CameraPointData.h"
#include "player/CharacterFeed.h"
#include "player/CinemachineComponent.h"
#include "player/JoystickComponent.h"
#include "player/PlayerCamera.h"
#include "player/PlayerCombat.h"
#include "player/PlayerEvent.h"
#include "player/PlayerFsm.h"
#include "player/PlayerMove.h"
#include "player/PlayerTrigger.h"
#include "player/RiderBody.h"
#include "ui/CharacterComponent.h"
#include "ui/SettleComponent.h"

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

namespace tervane {
namespace {
constexpr float CloseUpBlendSeconds = 0.1f;
}

// Both drivers are found in CreateComponent but get their animation players only in OnAttached, so
// finding them is not enough and each is asked for its readiness too.
bool Player::IsResReady() const {
    return data && data->HorseAnimancer() != nullptr && data->CharacterAnimancer() != nullptr &&
           data->HorseAnimancer()->IsReady() && data->CharacterAnimancer()->IsReady();
}

// Like the other state and parameter accessors below, this uses the record without a check, so it
// is valid only after OnShow has accepted one.
void Player::SetTargetState(ActorState state) {
    data->SetTargetState(state);
}

bool Player::IsTargetState(ActorState state) const {
    return data->TargetState() == state;
}

void Player::SetCurrentFsmState(ActorState state) {
    data->SetCurrentFsmState(state);
}

bool Player::IsCurrentFsmState(ActorState state) const {
    return data->CurrentFsmState() == state;
}

void Player::SetMoveParam(float value) {
    data->SetMoveParam(value);
}

float Player::GetMoveParam() const {
    return data->MoveParam();
}

void Player::SetRotateParam(float value) {
    data->SetRotateParam(value);
}

float Player::GetRotateParam() const {
    return data->RotateParam();
}

void Player::Idle() {
    if (auto* horse = data->HorseAnimancer()) {
        horse->PlayIdle();
    }
    if (auto* rider = data->CharacterAnimancer()) {
        rider->PlayIdle();
    }
}

// Starts feedback that RunEnd stops, so a run that is left must end with that call. Horse and
// rider are animated separately, and either may be absent.
void Player::Run() {
    if (auto* feed = data->Feed()) {
        feed->PlayRun();
    }
    if (auto* horse = data->HorseAnimancer()) {
        horse->PlayRun();
    }
    if (auto* rider = data->CharacterAnimancer()) {
        rider->PlayRun();
    }
}

void Player::RunEnd() {
    if (auto* feed = data->Feed()) {
        feed->StopRun();
    }
}

// Pairs with DashEnd, which stops the feedback and ends the combat and camera side. Combat is used
// unchecked because CreateComponent always makes one; feed and camera come from the prefab and may
// be missing.
void Player::Dash() {
    if (auto* feed = data->Feed()) {
        feed->PlayDash();
    }
    if (auto* horse = data->HorseAnimancer()) {
        horse->PlayDash();
    }
    if (auto* rider = data->CharacterAnimancer()) {
        rider->PlayDash();
    }
    data->Combat()->Dash();
    if (auto* camera = data->Camera()) {
        camera->SetDashFov();
    }
    if (IsDashCloseUp()) {
        if (auto* cameras = GameEntry::Cinemachine()) {
            cameras->SetBlendTime(CloseUpBlendSeconds);
        }
        if (auto* feed = data->Feed()) {
            feed->PlayCloseUp();
        }
    }
}

void Player::DashEnd() {
    if (auto* feed = data->Feed()) {
        feed->StopDash();
    }
    data->Combat()->DashEnd();
    if (auto* camera = data->Camera()) {
        camera->SetDashEndFov();
    }
}

// Looks for a living leader ahead by sweeping a sphere along the rider's forward direction,
// starting CloseUpHeight above its position.
bool Player::IsDashCloseUp() const {
    const auto* transform = GetTransform();
    const glm::vec3 forward = transform->Forward();
    // The dot product is simply forward's z, so headings more than 90 degrees off world +Z get no
    // close-up: 60 degrees gives 0.5 and goes on, 120 degrees gives -0.5 and stops here.
    if (glm::dot(forward, glm::vec3(0.0f, 0.0f, 1.0f)) < 0.0f) {
        return false;
    }
    const auto* body = GetGameObject()->GetComponent<RiderBody>();
    if (body == nullptr) {
        return false;
    }
    const glm::vec3 origin = transform->GetPosition() + glm::vec3(0.0f, CloseUpHeight, 0.0f);
    for (engine::GameObject* hit : body->SphereCastAll(origin, CloseUpRadius, forward, CloseUpReach)) {
        // The sweep meets the marker and not the enemy itself, so the enemy is reached through the
        // marker's owner.
        const auto* output = hit != nullptr ? hit->GetComponent<EntityOutput>() : nullptr;
        if (output == nullptr || output->OutputType() != EntityOutputType::PredictPosTrigger ||
            output->Owner() == nullptr) {
            continue;
        }
        // Only leaders carry a prediction marker; a dead one no longer counts.
        const auto* leader = output->Owner()->GetGameObject()->GetComponent<Enemy>();
        if (leader != nullptr && !leader->IsDeath()) {
            return true;
        }
    }
    return false;
}

void Player::ThrowOff() {
    if (auto* rider = data->CharacterAnimancer()) {
        rider->PlayThrowOff();
    }
}

void Player::ThrowOffEvent() {
    // A thrown-off enemy may react by asking about the load; work on a copy.
    const std::vector<Enemy*> thrown = data->PickGroup();
    for (Enemy* enemy : thrown) {
        if (enemy != nullptr) {
            enemy->ThrowOff();
        }
    }
    // Cleared only after the loop, so an enemy that asks during its throw still sees the full
    // load. The refresh must follow the clear to bring the share back to 0.
    data->PickGroup().clear();
    RefreshFov();
    if (auto* engine = engine::Engine::Current()) {
        engine->Sequences().Start(this, JudgeSuccessIE());
    }
}

engine::Routine Player::JudgeSuccessIE() {
    return JudgeSuccessRoutine(engine::Handle<Player>(this));
}

// Takes a handle because the rider may be gone when the wait ends; the coroutine keeps its own
// copy of the parameter across the suspension.
engine::Routine Player::JudgeSuccessRoutine(engine::Handle<Player> player) {
    co_await engine::WaitForSeconds(JudgeSuccessSeconds);
    auto* game = GameEntry::Game();
    auto* settle = GameEntry::Settle();
    // Tested after the wait, so enemies that die during it still count towards the win.
    if (game == nullptr || settle == nullptr || !game->IsAllEnemyDeath()) {
        co_return;
    }
    // A won level stops the rider where it stands.
    if (Player* rider = player.Get(); rider != nullptr && rider->data) {
        rider->SetTargetState(ActorState::Success);
    }
    // The settlement goes ahead even without a rider. Success is set first, so the outcome is
    // known when the settlement plays.
    settle->SetIsSuccess();
    settle->PlaySettle();
}

void Player::Parry() {
    if (auto* feed = data->Feed()) {
        feed->PlayParry();
    }
}

void Player::Attack() {
    if (auto* feed = data->Feed()) {
        feed->PlayAttack();
    }
    if (auto* rider = data->CharacterAnimancer()) {
        rider->PlayAttack();
    }
}

void Player::AttackEnd() {
    if (auto* feed = data->Feed()) {
        feed->StopAttack();
    }
}

void Player::BeHit() {
    if (auto* feed = data->Feed()) {
        feed->PlayBeHit();
    }
}

glm::quat Player::GetRotateTargetQua() const {
    return data->Move()->GetTargetQua();
}

// The group does not own its enemies. Repeats are not filtered and each entry counts towards the
// share, so an enemy should be added once per pick-up.
void Player::AddPickEnemy(Enemy* enemy) {
    if (!data) {
        return;
    }
    data->PickGroup().push_back(enemy);
    RefreshFov();
}

int Player::GetPickEnemyCount() const {
    return data ? static_cast<int>(data->PickGroup().size()) : 0;
}

// Before a record exists this gives the same start value that InitField writes.
float Player::GetBaseFov() const {
    return data ? data->BaseFov() : BaseFovStart;
}

// Must run after each change to the pick group. With 3 of 12 enemies carried the share is 0.25,
// giving PickDistanceBase plus a quarter of PickDistanceSpan.
void Player::RefreshFov() {
    const int enemies = GameEntry::Game() != nullptr ? GameEntry::Game()->GetEnemyGroupCount() : 0;
    const float picked = static_cast<float>(data->PickGroup().size());
    // An empty level has no share to show; the distance stays at its base.
    const float share = enemies > 0 ? picked / static_cast<float>(enemies) : 0.0f;
    data->SetBaseFov(PickDistanceBase + PickDistanceSpan * share);
    // The camera is told after the record has the new value, since the call passes none itself.
    if (auto* camera = data->Camera()) {
        camera->SetBaseFov();
    }
}

// A point set in the record wins; otherwise the children are searched by name on each call, and
// the result is not stored.
engine::Transform* Player::GetWeaponCarryCharacterPoint() const {
    if (data && data->WeaponCarryCharacterPoint() != nullptr) {
        return data->WeaponCarryCharacterPoint();
    }
    return engine::TransformUtility::FindChild(GetTransform(),
                                               std::string(Constant::AccessoryPoint::WeaponCarryCharacter));
}

engine::Transform* Player::GetHorseTrans() const {
    return engine::TransformUtility::FindChild(GetTransform(),
                                               std::string(Constant::AccessoryPoint::HorseAnimancer));
}

engine::Transform* Player::GetHorsemanTrans() const {
    return engine::TransformUtility::FindChild(GetTransform(),
                                               std::string(Constant::AccessoryPoint::CharacterAnimancer));
}

bool Player::InitPlayerData(const framework::UserData& userData) {
    // The member is overwritten even on failure, so an entity shown again does not keep its former
    // record, and the null checks in the callbacks leave it idle.
    data = RecordAs<PlayerData>(userData);
    if (!data) {
        spdlog::error("Player {}: shown without a PlayerData record; the rider is unusable", Id());
        return false;
    }
    return true;
}

// Needs the accepted record and must run before InitComponent. Move, FSM, combat and trigger are
// made anew for each show; the rest are looked up on the prefab and stored as null when absent.
void Player::CreateComponent() {
    data->SetFeed(GetGameObject()->GetComponentInChildren<CharacterFeed>());
    data->SetMove(std::make_unique<PlayerMove>());
    data->SetFsm(std::make_unique<PlayerFsm>());
    data->SetCombat(std::make_unique<PlayerCombat>());
    data->SetTrigger(std::make_unique<PlayerTrigger>());
    data->SetEvents(GetGameObject()->GetComponent<PlayerEvent>());
    data->SetCamera(GetGameObject()->GetComponent<PlayerCamera>());
    auto* horse = GetHorseTrans();
    data->SetHorseAnimancer(horse != nullptr ? horse->GetGameObject()->GetComponent<CharacterAnimancer>()
                                             : nullptr);
    auto* rider = GetHorsemanTrans();
    data->SetCharacterAnimancer(rider != nullptr ? rider->GetGameObject()->GetComponent<CharacterAnimancer>()
                                                 : nullptr);
}

void Player::InitComponent(framework::FsmManager* fsmManager) {
    data->Move()->Init(this);
    data->Combat()->Init(this);
    data->Trigger()->Init(this);
    if (auto* events = data->Events()) {
        events->Init(this);
    }
    if (auto* camera = data->Camera()) {
        camera->Init(this);
    }
    // The state machine comes last, so its states find the other parts already initialised.
    data->Fsm()->Create(fsmManager, this, Id());
}

// Empties the load left from an earlier show and writes the start value directly, without the
// share calculation of RefreshFov.
void Player::InitField() {
    data->PickGroup().clear();
    data->SetBaseFov(BaseFovStart);
}

void Player::SetDataNode() {
    if (auto* nodes = GameEntry::DataNode()) {
        nodes->SetData(Constant::DataNode::PlayerEntityLogic, framework::Variable::Object(this));
    }
}

void Player::ShowCameraPoint() {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) {
        return;
    }
    auto pointData = std::make_shared<CameraPointData>(EntityExtension::GenerateSerialId(*entities),
                                                       CameraPointTypeId, GetTransform());
    EntityExtension::ShowCameraPoint(*entities, std::move(pointData));
}

void Player::ShowHorseModel() {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) {
        return;
    }
    // The rider on the horse is the character the user chose.
    int riderTypeId = DefaultRiderTypeId;
    // Only an index above 0 asks for the chosen character; 0 or less, or no character service,
    // keeps the default rider.
    if (auto* characters = GameEntry::Character();
        characters != nullptr && characters->NowPlayerCharacterIndex() > 0) {
        riderTypeId = characters->GetPlayerCharacterTypeId();
    }
    // Carries this entity's id and the attachment point for the horse, plus the rider's type. No
    // rider model is requested here; both models are received in OnAttached.
    auto horseData =
        std::make_shared<HorseModelData>(EntityExtension::GenerateSerialId(*entities), HorseModelTypeId, Id(),
                                         std::string(Constant::AccessoryPoint::Horse), riderTypeId);
    EntityExtension::ShowHorseModel(*entities, std::move(horseData));
}

void Player::DestroyFsm() {
    // OnHide also runs for a player whose record was refused, which has no state machine to
    // destroy.
    if (data && data->Fsm() != nullptr) {
        data->Fsm()->Destroy();
    }
}

void Player::UpdateStateTick(float elapsedSeconds) {
    data->Combat()->OnUpdate(elapsedSeconds);
    // A dash is not interrupted by the joystick: the target stays Dash until other code sets
    // another state. Combat is updated before this return, so it keeps running during the dash.
    if (IsTargetState(ActorState::Dash)) {
        return;
    }
    const bool operated = m_Joystick != nullptr && m_Joystick->IsExecutingState();
    SetTargetState(operated ? ActorState::Run : ActorState::Idle);
}

void Player::Move() {
    if (!data || data->Move() == nullptr) {
        return;
    }
    // The target heading follows the joystick only while it is operated. After release, Rotate and
    // Move still run with the last target.
    if (m_Joystick != nullptr && m_Joystick->IsExecutingState()) {
        data->Move()->RefreshTargetQua();
    }
    data->Move()->Rotate();
    data->Move()->Move();
}

void Player::OnTriggerEnter(engine::Component* other) {
    if (data && data->Trigger() != nullptr) {
        data->Trigger()->TriggerEnter(other);
    }
}

// The order matters: the parts need the record, their initialisation needs the parts, and the
// models are requested once the drivers that will receive them are in place.
void Player::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    if (!InitPlayerData(userData)) {
        return;
    }
    // Looked up once and kept for later shows; while it is null the rider counts as not operated.
    if (m_Joystick == nullptr) {
        m_Joystick = GameEntry::Joystick();
    }
    CreateComponent();
    InitComponent(GameEntry::Fsm());
    InitField();
    SetDataNode();
    ShowCameraPoint();
    ShowHorseModel();
}

void Player::OnHide(bool isShutdown, const framework::UserData& userData) {
    // The states refer to this player, so they are destroyed before the base class hides the
    // entity.
    DestroyFsm();
    Entity::OnHide(isShutdown, userData);
}

void Player::OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                        const framework::UserData& userData) {
    Entity::OnAttached(child, parentTransform, userData);
    if (!data) {
        return;
    }
    // The attached model brings the animation player that the matching driver was lacking; other
    // children are left to the base class.
    if (auto* horse = dynamic_cast<HorseModel*>(child)) {
        if (auto* driver = data->HorseAnimancer()) {
            driver->Init(horse->GetAnimancer());
        }
    } else if (auto* rider = dynamic_cast<CharacterModel*>(child)) {
        auto* player = rider->GetAnimancer();
        // Only the rider's animation player reports to PlayerEvent. The receiver is set before the
        // driver takes the player over, so it is in place for whatever the driver plays first.
        if (auto* events = data->Events(); events != nullptr && player != nullptr) {
            player->SetEventReceiver(events);
        }
        if (auto* driver = data->CharacterAnimancer()) {
            driver->Init(player);
        }
    }
}

void Player::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (data) {
        UpdateStateTick(elapsedSeconds);
    }
}

// Movement runs on the fixed step along with physics, while the target state is chosen per frame
// in OnUpdate.
void Player::FixedUpdate() {
    Move();
}

}  // namespace tervane
