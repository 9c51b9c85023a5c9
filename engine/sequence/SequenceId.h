#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// Names one started sequence of a `SequenceScheduler`; ids are never reused within a scheduler.
/// A default-constructed id names nothing.
class SequenceId {
public:
    constexpr SequenceId() = default;
    constexpr explicit SequenceId(std::uint64_t value) : m_Value(value) {}

    /// The raw number; 0 for an id that names nothing.
    constexpr std::uint64_t Value() const { return m_Value; }
    /// False for the default id (as returned when a start is refused).
    constexpr bool IsValid() const { return m_Value != 0; }

    constexpr auto operator<=>(const SequenceId&) const = default;

private:
    std::uint64_t m_Value = 0;
};

}  // namespace engine
