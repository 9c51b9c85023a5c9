/*
 * Keeps the last amount a joystick control reported and the angle derived from it; the two look
 * rotations are computed from that angle on request. Amounts arrive through a callback that
 * captures this component, so login installs it and OnDestroy takes it back before the component
 * goes. Access to the control goes through Control(), which hides a tracked control that no longer
 * exists.
 */
#include "player/JoystickComponent.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "framework/component/ServiceComponents.h"
#include "player/CinemachineComponent.h"
#include "player/IJoystickControl.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tervane {
namespace {
constexpr float RadToDeg = 57.29578f;
}

void JoystickComponent::LoginJoystick(IJoystickControl* control) {
    // Logging the same control in again skips the clearing, since its callback is replaced below.
    if (IJoystickControl* previous = Control(); previous != nullptr && previous != control) {
        previous->SetAmountCallback({});
    }
    joystickControl = control;
    // Only a control that is also an engine object can be tracked by handle. For another kind
    // Control() returns the raw pointer unchecked, so its lifetime is the caller's duty.
    auto* object = dynamic_cast<engine::Object*>(control);
    m_ControlLife = object;
    m_ControlTracked = object != nullptr;
    if (control != nullptr) {
        control->SetAmountCallback(
            [this, control](glm::vec2 amount) { OnJoystickExecuted(control, amount); });
    }
}

void JoystickComponent::OnJoystickExecuted(IJoystickControl*, glm::vec2 amount) {
    joystickValue = amount;
    UpdateAngle();
}

void JoystickComponent::UpdateAngle() {
    const glm::vec2 up(0.0f, 1.0f);
    const glm::vec2 v = joystickValue;
    const float d = std::sqrt(glm::dot(up, up) * glm::dot(v, v));
    float angle = 0.0f;
    // A zero amount has no direction and would divide by zero; its angle stays 0, the same as
    // screen-up.
    if (d >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos gives NaN; hence the clamp.
        angle = std::acos(std::clamp(glm::dot(up, v) / d, -1.0f, 1.0f)) * RadToDeg;
    }
    // acos covers only 0 to 180, so the side comes from x: (-1, 0) gives 90 and becomes -90.
    if (v.x < 0.0f) {
        angle = -angle;
    }
    joystickRotateAngleWithUp = angle;
}

bool JoystickComponent::IsInDeadZones() const {
    return glm::dot(joystickValue, joystickValue) < 1e-10f;
}

bool JoystickComponent::IsExecutingState() const {
    IJoystickControl* control = Control();
    return control != nullptr && control->IsExecuting();
}

glm::quat JoystickComponent::GetPlayerLookOfWorld() const {
    return engine::math::AngleAxis(joystickRotateAngleWithUp, glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat JoystickComponent::GetPlayerLookOfCamera() const {
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (auto* cameras = GameEntry::Cinemachine();
        cameras != nullptr && cameras->MainCameraTransform() != nullptr) {
        forward = cameras->MainCameraTransform()->Forward();
    }
    // Dropping the height keeps the camera's pitch out of the heading. A camera looking straight
    // down has no level part left, so world forward stands in.
    forward.y = 0.0f;
    const float length = glm::length(forward);
    forward = length > 0.0f ? forward / length : glm::vec3(0.0f, 0.0f, 1.0f);
    return engine::math::LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f)) * GetPlayerLookOfWorld();
}

void JoystickComponent::SubscribeEvent() {
    if (GameEntry::Event() == nullptr) {
        return;
    }
    m_GameStartSubscription = GameEntry::Event()->Subscribe(
        GameStartEventArgs::EventId(),
        [this](const void* sender, const framework::GameEventArgs& args) { OnGameStart(sender, args); });
}

void JoystickComponent::OnGameStart(const void*, const framework::GameEventArgs&) {}

void JoystickComponent::Start() {
    SubscribeEvent();
}

void JoystickComponent::OnDestroy() {
    if (IJoystickControl* control = Control()) {
        control->SetAmountCallback({});
    }
    {
        joystickControl = nullptr;
        m_ControlLife.Reset();
        m_ControlTracked = false;
    }
    // An id of 0 means nothing was subscribed, and the event service may already be gone at
    // teardown.
    if (m_GameStartSubscription != 0 && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Unsubscribe(GameStartEventArgs::EventId(), m_GameStartSubscription);
    }
}

}  // namespace tervane
