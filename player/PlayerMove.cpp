/*
 * Steers the rider in two parts: `RefreshTargetQua` stores the joystick's heading, and `OnUpdate`
 * turns towards the stored heading and then steps forward. Turning first makes the step follow the
 * new facing. `Init` must come before either part, since both use the player unchecked.
 */
#include "player/PlayerMove.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "player/JoystickComponent.h"
#include "player/Player.h"

#include <glm/geometric.hpp>

namespace tervane {

void PlayerMove::Init(Player* owner) {
    player = owner;
}

glm::quat PlayerMove::GetTargetQua() const {
    if (targetQua) {
        return *targetQua;
    }
    return player != nullptr ? player->GetTransform()->GetRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PlayerMove::RefreshTargetQua() {
    const auto* joystick = player->GetJoystick();
    // Inside the dead zone the last heading is kept.
    if (joystick == nullptr || joystick->IsInDeadZones()) {
        return;
    }
    targetQua = joystick->GetPlayerLookOfWorld();
}

void PlayerMove::Rotate() {
    const auto* joystick = player->GetJoystick();
    if (joystick == nullptr || joystick->IsInDeadZones()) {
        return;
    }
    auto* transform = player->GetTransform();
    // Closes a share of the remaining angle: at a turning factor of 1, 90 degrees becomes 63, then
    // 44.1.
    transform->SetRotation(
        engine::math::Slerp(transform->GetRotation(), GetTargetQua(), player->GetRotateParam() * TurnFactor));
}

void PlayerMove::Move() {
    auto* transform = player->GetTransform();
    transform->SetPosition(transform->GetPosition() + GetForwardVector());
}

glm::vec3 PlayerMove::GetForwardVector() const {
    const auto* joystick = player->GetJoystick();
    const float deflection = joystick != nullptr ? glm::length(joystick->GetJoystickValue()) : 0.0f;
    // Half deflection at the default speed and a move factor of 1 gives 0.5 x 0.02 x 10 = 0.1
    // units.
    return player->GetTransform()->Forward() *
           (deflection * StepFactor * forwardSpeed * player->GetMoveParam());
}

void PlayerMove::OnUpdate() {
    Rotate();
    Move();
}

}  // namespace tervane
