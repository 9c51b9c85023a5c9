#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Camera backgrounds for loading and play, and the level themes.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class ThemeComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
