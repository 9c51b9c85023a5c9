#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace tervane {

class Player;

/// Turns the joystick's heading and deflection into the rider's rotation and forward motion, once
/// per physics step. Owned by the player's record.
class PlayerMove {
public:
    /// Forward speed factor: full deflection in run moves 0.02 x 10 = 0.2 units per step.
    static constexpr float ForwardSpeed = 10.0f;
    /// Fixed share of the per-step motion; it does not follow the real step length.
    static constexpr float StepFactor = 0.02f;
    /// Share of the remaining turn closed per step at a turning factor of 1.
    static constexpr float TurnFactor = 0.3f;

    void Init(Player* player);
    /// The heading the rider turns towards; the rider's own facing until the joystick first
    /// reports a direction.
    glm::quat GetTargetQua() const;
    /// Takes the joystick's heading, unless its amount is zero.
    void RefreshTargetQua();
    /// Turns the rider towards the heading by turning factor x 0.3, unless the amount is zero.
    void Rotate();
    /// Moves the rider along its forward by `GetForwardVector()`.
    void Move();
    /// Forward x (deflection x 0.02 x forward speed x move factor).
    glm::vec3 GetForwardVector() const;
    /// `Rotate()` then `Move()`.
    void OnUpdate();

    float forwardSpeed = ForwardSpeed;

private:
    Player* player = nullptr;
    std::optional<glm::quat> targetQua;
};

}  // namespace tervane
