#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The pulses a phone's haptics can play, numbered as the haptics layer numbers them.
enum class HapticType : std::uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

/// The type called `name` ("Selection", "Success", "Warning", "Failure", "LightImpact",
/// "MediumImpact", "HeavyImpact"; case matters), or nothing.
std::optional<HapticType> ParseHapticType(std::string_view name);

/// The name ParseHapticType reads back.
std::string_view HapticTypeName(HapticType type);

}  // namespace engine
