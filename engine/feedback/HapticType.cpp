/*
 * Converts haptic types to and from their names by searching one shared table, so both directions
 * agree.
 */
#include "engine/feedback/HapticType.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// A new HapticType needs a row here, or it can't be parsed and its name reads "Unknown". The views
// point at string literals, so returned names stay valid.
constexpr std::array<std::pair<std::string_view, HapticType>, 7> Names = {{
    {"Selection", HapticType::Selection},
    {"Success", HapticType::Success},
    {"Warning", HapticType::Warning},
    {"Failure", HapticType::Failure},
    {"LightImpact", HapticType::LightImpact},
    {"MediumImpact", HapticType::MediumImpact},
    {"HeavyImpact", HapticType::HeavyImpact},
}};

}  // namespace

std::optional<HapticType> ParseHapticType(std::string_view name) {
    for (const auto& [text, type] : Names) {
        if (text == name) {
            return type;
        }
    }
    return std::nullopt;
}

std::string_view HapticTypeName(HapticType type) {
    for (const auto& [text, value] : Names) {
        if (value == type) {
            return text;
        }
    }
    return "Unknown";
}

}  // namespace engine
