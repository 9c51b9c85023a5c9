#pragma once

#include "engine/scene/Behaviour.h"

namespace tervane {

/// Sits on the interface object that holds the joystick and logs that joystick in with the
/// game's joystick component on its first frame.
class JoystickLogin final : public engine::Behaviour {
public:
    /// Logs in the first joystick control among this object and its children (inactive included).
    void Login();

protected:
    void Start() override { Login(); }
};

}  // namespace tervane
