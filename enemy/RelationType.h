#pragma once

#include <cstdint>

namespace tervane {

/// How two camps stand to each other.
enum class RelationType : uint8_t { Unknown = 0, Friendly = 1, Neutral = 2, Hostile = 3 };

}  // namespace tervane
