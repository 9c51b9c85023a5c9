#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// The character shown on the menu's display stage.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class DisplayComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
