#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Loads the UI sprite atlas and serves its sprites by name.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class SpriteAtlasComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
