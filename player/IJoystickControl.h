#pragma once

#include <glm/vec2.hpp>

#include <functional>

namespace tervane {

/// What the game needs of an on-screen joystick: an amount callback and an executing flag.
class IJoystickControl {
public:
    /// Receives the amount (x right, y up, length 0..1) whenever the control reports one.
    using AmountCallback = std::function<void(glm::vec2 amount)>;

    virtual ~IJoystickControl() = default;
    /// Replaces the amount callback; an empty one removes it.
    virtual void SetAmountCallback(AmountCallback callback) = 0;
    /// True while the user operates the joystick.
    virtual bool IsExecuting() const = 0;
};

}  // namespace tervane
