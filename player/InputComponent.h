#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Joystick and keyboard input state read by the rider's movement.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class InputComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
