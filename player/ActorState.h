#pragma once

#include <cstdint>

namespace tervane {

/// What a character is doing, or is asked to do; the rider's requested and current states.
enum class ActorState : uint8_t {
    None = 0,
    Idle = 1,
    Run = 2,
    Dash = 3,
    Fly = 4,
    BeHit = 5,
    Death = 6,
    Success = 7,
    Attack = 8
};

}  // namespace tervane
