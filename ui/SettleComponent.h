#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Whether a level is running, and the settlement when it is won.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class SettleComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
