#pragma once

#include "engine/core/Object.h"
#include "framework/component/GameFrameworkComponent.h"
#include "framework/event/EventManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace framework {
class GameEventArgs;
}

namespace tervane {

class IJoystickControl;

/// Turns the logged-in joystick's amount into the rider's heading about the world's vertical axis:
/// screen-up is world forward, screen-right world right.
class JoystickComponent final : public framework::GameFrameworkComponent {
public:
    /// Uses `control` from now on (replacing an earlier one) and takes over its amount callback.
    /// The control must outlive this component or be replaced first.
    void LoginJoystick(IJoystickControl* control);
    /// Stores the amount and recomputes the heading angle.
    void OnJoystickExecuted(IJoystickControl* control, glm::vec2 amount);
    /// Signed degrees from screen-up to the last amount, positive to the right.
    void UpdateAngle();
    /// True when the last amount is zero (squared length below 1e-10).
    bool IsInDeadZones() const;
    /// The last reported amount; zero before any report.
    glm::vec2 GetJoystickValue() const { return joystickValue; }
    /// The heading angle in degrees (0 up, 90 right, -90 left, 180 down).
    float GetRotateAngleWithUp() const { return joystickRotateAngleWithUp; }
    /// True while the user operates the joystick; false while no control is logged in.
    bool IsExecutingState() const;
    /// The heading as a rotation about world up.
    glm::quat GetPlayerLookOfWorld() const;
    /// The heading relative to the main camera's level forward.
    glm::quat GetPlayerLookOfCamera() const;

    void SubscribeEvent();
    void OnGameStart(const void* sender, const framework::GameEventArgs& args);
    /// Called by the menu between levels; nothing to reset.
    void InitInput() {}
    void InitField() {}

    /// The logged-in control, or null.
    /// The logged-in control, or null when none is or its scene has gone.
    IJoystickControl* Control() const { return (!m_ControlTracked || m_ControlLife) ? joystickControl : nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    IJoystickControl* joystickControl = nullptr;
    // The control lives in a level scene and goes with it; this says whether it is still there.
    engine::Handle<engine::Object> m_ControlLife;
    bool m_ControlTracked = false;  // the control is an engine object whose end we can see
    glm::vec2 joystickValue{0.0f};
    float joystickRotateAngleWithUp = 0.0f;
    framework::SubscriptionId m_GameStartSubscription = 0;
};

}  // namespace tervane
