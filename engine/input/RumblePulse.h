#pragma once

#include "engine/feedback/HapticType.h"

#include <cstdint>

namespace engine {

/// How a controller's rumble plays one haptic pulse.
struct RumblePulse {
    float strength = 0.0f;         ///< both motors, 0..1
    std::uint32_t durationMs = 0;  ///< milliseconds
};

/// The rumble that stands in for a phone's pulse of `type`: selections are a faint tick, impacts
/// grow from light to heavy, and the notifications (success, warning, failure) last longer so that
/// they read as a message rather than a knock.
RumblePulse RumbleFor(HapticType type);

}  // namespace engine
