/*
 * Adapts the engine's virtual joystick to the game's amount callback and updates it from the input
 * source while one is set.
 */
#include "player/JoystickControl.h"

#include "engine/input/InputState.h"

namespace tervane {

void JoystickControl::SetAmountCallback(AmountCallback callback) {
    // Wrapping an empty callback would give a non-empty lambda that throws when called, so
    // emptiness is passed on as such.
    if (!callback) {
        m_Joystick.SetAmountCallback({});
        return;
    }
    m_Joystick.SetAmountCallback([callback = std::move(callback)](const engine::VirtualJoystick&,
                                                                  glm::vec2 amount) { callback(amount); });
}

void JoystickControl::Refresh(const engine::InputState& input, glm::vec2 screenSize) {
    m_Joystick.Update(input, screenSize);
}

void JoystickControl::Update() {
    if (m_Input != nullptr) {
        Refresh(*m_Input, glm::vec2(m_Input->WindowSize()));
    }
}

}  // namespace tervane
