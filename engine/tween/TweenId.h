#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// Names one tween of a `TweenManager`; ids are never reused within a manager.
/// A default-constructed id names nothing.
class TweenId {
public:
    constexpr TweenId() = default;
    constexpr explicit TweenId(std::uint64_t value) : m_Value(value) {}

    /// The raw number; 0 for an id that names nothing.
    constexpr std::uint64_t Value() const { return m_Value; }
    /// False for the default id (names no tween).
    constexpr bool IsValid() const { return m_Value != 0; }

    constexpr auto operator<=>(const TweenId&) const = default;

private:
    std::uint64_t m_Value = 0;
};

}  // namespace engine
