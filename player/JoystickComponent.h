#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// The on-screen joystick control and its login.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class JoystickComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
