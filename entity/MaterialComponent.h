#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Loads shared materials once and sets them on renderers.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class MaterialComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
