#pragma once

#include <cstdint>

namespace tervane {

/// The side a fighter or a damage belongs to; relations between sides are in AIUtility.
enum class CampType : uint8_t {
    Unknown = 0,
    Player = 1,
    Enemy = 2,
    Neutral = 3,
    Player2 = 4,
    Enemy2 = 5,
    Neutral2 = 6
};

}  // namespace tervane
