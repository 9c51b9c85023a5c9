#pragma once

#include "engine/sequence/Routine.h"
#include "entity/Entity.h"
#include "player/PlayerData.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace framework {
class FsmManager;
}

namespace tervane {

class Enemy;
class JoystickComponent;

/// The rider on a horse that the user steers. Its asset carries the body, the named points and
/// the two animation drivers; the horse and rider models attach to it after it is shown. Every
/// frame it turns the joystick into a requested state for its state machine, every physics step
/// it steers, and it carries the struck enemies on its lance until it throws them off.
class Player : public Entity {
public:
    /// Entity type ids the player shows for itself.
    static constexpr int CameraPointTypeId = 40001;
    static constexpr int HorseModelTypeId = 10201;
    /// Rider model when no character has been chosen.
    static constexpr int DefaultRiderTypeId = 10101;
    /// Follow-camera distance: base + span x picked share.
    static constexpr float BaseFovStart = 90.0f;
    static constexpr float PickDistanceBase = 12.0f;
    static constexpr float PickDistanceSpan = 20.0f;
    /// Game seconds between a throw-off and the success judgement.
    static constexpr float JudgeSuccessSeconds = 0.3f;
    /// Close-up sweep: radius, height above the rider and reach, in units.
    static constexpr float CloseUpRadius = 1.5f;
    static constexpr float CloseUpHeight = 1.0f;
    static constexpr float CloseUpReach = 25.0f;

    /// The record of the current show; null before it and when the show data was not a PlayerData.
    PlayerData* GetPlayerData() const { return data.get(); }

    /// Both animation drivers exist and have their models.
    bool IsResReady() const;
    void SetTargetState(ActorState state);
    bool IsTargetState(ActorState state) const;
    void SetCurrentFsmState(ActorState state);
    bool IsCurrentFsmState(ActorState state) const;
    void SetMoveParam(float value);
    float GetMoveParam() const;
    void SetRotateParam(float value);
    float GetRotateParam() const;

    // Actions the states call.
    void Idle();
    void Run();
    void RunEnd();
    /// Dash start: feedback, dash clips, the dash motion along the steering heading, the wide field
    /// of view, and a 0.1 s camera blend with the close-up feedback when a living leader is ahead.
    void Dash();
    void DashEnd();
    /// A living enemy leader's prediction marker lies ahead within the sweep, and the rider does not
    /// face backwards.
    bool IsDashCloseUp() const;
    /// Asks for the throw-off clip (continued, not restarted, while it plays).
    void ThrowOff();
    /// The throw-off clip's moment: every carried enemy falls off, the camera closes in, and the
    /// success judgement starts.
    void ThrowOffEvent();
    /// After 0.3 s of game time: if every enemy of the level is dead, the level is won.
    engine::Routine JudgeSuccessIE();
    void Parry();
    void Attack();
    void AttackEnd();
    void BeHit();
    void Success() {}
    void Death() {}

    /// The steering heading (the rider's facing until the joystick first reports a direction).
    glm::quat GetRotateTargetQua() const;

    /// Called by a struck enemy: carries it on the lance and widens the camera distance.
    void AddPickEnemy(Enemy* enemy);
    int GetPickEnemyCount() const;
    float GetBaseFov() const;
    /// Distance 12 + 20 x picked / enemies of the level, and the camera moves towards it.
    void RefreshFov();
    /// Where picked enemies are stacked on the lance (the preset, or the named child, looked up anew).
    engine::Transform* GetWeaponCarryCharacterPoint() const;
    engine::Transform* GetHorseTrans() const;
    engine::Transform* GetHorsemanTrans() const;

    // The steps of show, in order; public so that a test can assemble a rider without the framework.
    /// Takes the record; false (logged) when the show data is not a PlayerData.
    bool InitPlayerData(const framework::UserData& userData);
    void CreateComponent();
    void InitComponent(framework::FsmManager* fsmManager);
    void InitField();
    void SetDataNode();
    void ShowCameraPoint();
    void ShowHorseModel();
    void DestroyFsm();

    /// The per-frame choice of the requested state (after the dash tracker).
    void UpdateStateTick(float elapsedSeconds);
    /// The physics-step steering.
    void Move();

    /// The joystick the rider listens to; the game's joystick component unless set otherwise.
    JoystickComponent* GetJoystick() const { return m_Joystick; }
    void SetJoystick(JoystickComponent* joystick) { m_Joystick = joystick; }

    void OnTriggerEnter(engine::Component* other) override;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;
    void FixedUpdate() override;

private:
    // Holds the rider weakly: the wait may outlast the rider's object.
    static engine::Routine JudgeSuccessRoutine(engine::Handle<Player> player);

    std::shared_ptr<PlayerData> data;
    JoystickComponent* m_Joystick = nullptr;
};

}  // namespace tervane
