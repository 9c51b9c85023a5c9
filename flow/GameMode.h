#pragma once

#include <cstdint>

namespace tervane {

/// The game modes; `Normal` is the only one.
enum class GameMode : uint8_t { Normal = 1 };

}  // namespace tervane
