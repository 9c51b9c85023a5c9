/*
 * Turns the joystick's held and released phases into dash requests, and switches the dash motion
 * on the rider's object on and off. The per-frame update only requests a dash; the motion starts
 * when Dash is called.
 */
#include "player/PlayerCombat.h"

#include "engine/scene/GameObject.h"
#include "player/DashSkill.h"
#include "player/JoystickComponent.h"
#include "player/Player.h"

namespace tervane {

void PlayerCombat::Init(Player* owner) {
    player = owner;
    dashCurrentState = DashState::None;
    // Starting above the freed window keeps the first updates from looking like a release, which
    // would request a dash before the joystick was ever held.
    freedTime = 100.0f;
}

void PlayerCombat::OnUpdate(float elapsedSeconds) {
    const auto* joystick = player->GetJoystick();
    if (joystick != nullptr && joystick->IsExecutingState()) {
        freedTime = 0.0f;
        dashCurrentState = DashState::Charge;
        return;
    }
    freedTime += elapsedSeconds;
    // After a hold, a 0.02 s frame gives 0.02, inside the window, so the state becomes freed and
    // requests a dash. Later frames in the window find the state unchanged and request nothing.
    if (freedTime <= FreedSeconds) {
        SetDashCurrentState(DashState::Freed);
    } else if (dashCurrentState != DashState::None) {
        dashCurrentState = DashState::None;
    }
}

void PlayerCombat::SetDashCurrentState(DashState state) {
    if (state == dashCurrentState) {
        return;
    }
    dashCurrentState = state;
    if (state == DashState::Freed) {
        player->SetTargetState(ActorState::Dash);
    }
}

void PlayerCombat::Dash() {
    SetDashPlayerDirection();
    GetOrAddDashSkill()->SetEnabled(true);
}

void PlayerCombat::SetDashPlayerDirection() {
    player->GetTransform()->SetRotation(player->GetRotateTargetQua());
}

void PlayerCombat::DashEnd() {
    GetOrAddDashSkill()->SetEnabled(false);
}

DashSkill* PlayerCombat::GetOrAddDashSkill() {
    auto* object = player->GetGameObject();
    if (auto* skill = object->GetComponent<DashSkill>()) {
        return skill;
    }
    return object->AddComponent<DashSkill>();
}

}  // namespace tervane
