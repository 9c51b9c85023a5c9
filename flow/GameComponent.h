#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Sets up one level (the player and the camps) and keeps its enemy tally.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class GameComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
