#pragma once

#include "engine/input/VirtualJoystick.h"
#include "engine/scene/Behaviour.h"
#include "player/IJoystickControl.h"

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace tervane {

/// The in-game interface's joystick: the engine's floating virtual joystick as a component, fed
/// from the platform's input once per frame.
class JoystickControl final : public engine::Behaviour, public IJoystickControl {
public:
    /// Layout of the control (activation area, radius, dead zone).
    void Apply(const engine::VirtualJoystickSettings& settings) { m_Joystick.Apply(settings); }
    /// Where this frame's input comes from; must outlive the control or be reset to null. Without
    /// a source the control never operates.
    void SetInput(const engine::InputState* input) { m_Input = input; }
    /// Touches that the forms take do not move the rider.
    void SetPointerOverUi(engine::VirtualJoystick::PointerOverUi isPointerOverUi) {
        m_Joystick.SetPointerOverUi(std::move(isPointerOverUi));
    }

    void SetAmountCallback(AmountCallback callback) override;
    bool IsExecuting() const override { return m_Joystick.IsExecuting(); }
    /// The engine control itself (knob position for drawing, last amount).
    const engine::VirtualJoystick& Joystick() const { return m_Joystick; }

    /// Reads one frame of input; run by Update, and callable directly by a platform layer.
    void Refresh(const engine::InputState& input, glm::vec2 screenSize);

protected:
    void Update() override;

private:
    engine::VirtualJoystick m_Joystick;
    const engine::InputState* m_Input = nullptr;
};

}  // namespace tervane
