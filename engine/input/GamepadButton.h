#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Gamepad buttons by position, so that layouts with other labels map the same way.
enum class GamepadButton : std::uint8_t {
    South,  ///< A on an Xbox pad, cross on a PlayStation pad
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};

/// Number of values of `GamepadButton`.
inline constexpr std::size_t GamepadButtonCount = static_cast<std::size_t>(GamepadButton::DPadRight) + 1;

}  // namespace engine
