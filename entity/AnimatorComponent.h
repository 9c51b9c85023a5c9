#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Resets animator triggers a short while after they fire.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class AnimatorComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
