#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// The keys the game reads, by physical position (W is the key left of E on any layout).
enum class Key : std::uint8_t {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Escape,
    Space,
    Enter,  ///< either Return or the keypad's Enter
    F11,
    Back,  ///< the phone's back button (Android's "AC Back")
};

/// Number of values of `Key`.
inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Back) + 1;

}  // namespace engine
