#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Screen adaptation for tall and wide phones.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class AdaptationComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
