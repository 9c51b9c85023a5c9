#pragma once

#include <cstdint>

namespace tervane {

/// What kind of thing a collider carrying an `EntityOutput` marker is.
enum class EntityOutputType : uint8_t {
    Null = 0,
    Player = 1,
    Enemy = 2,
    ChopDamage = 3,
    PredictPosTrigger = 4
};

}  // namespace tervane
