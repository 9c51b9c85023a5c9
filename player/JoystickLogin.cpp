/*
 * Finds the joystick control below its object and hands it to the game's joystick component, which
 * then takes over the control's amount callback; when either is absent it logs a warning and
 * leaves any earlier login in place.
 */
#include "player/JoystickLogin.h"

#include "engine/scene/GameObject.h"
#include "flow/GameEntry.h"
#include "player/JoystickComponent.h"
#include "player/JoystickControl.h"

#include <spdlog/spdlog.h>

namespace tervane {

void JoystickLogin::Login() {
    auto* control = GetGameObject()->GetComponentInChildren<JoystickControl>(true);
    if (control == nullptr) {
        spdlog::warn("JoystickLogin on '{}': no joystick control below it", GetGameObject()->GetName());
        return;
    }
    if (GameEntry::Joystick() == nullptr) {
        spdlog::warn("JoystickLogin on '{}': no joystick component to log in with",
                     GetGameObject()->GetName());
        return;
    }
    GameEntry::Joystick()->LoginJoystick(control);
}

}  // namespace tervane
