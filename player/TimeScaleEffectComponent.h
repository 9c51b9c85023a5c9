#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Short slow-motion effects on the game speed.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class TimeScaleEffectComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
