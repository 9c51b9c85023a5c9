#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

/// Colours written as "#RRGGBB" or "#RRGGBBAA" (hex digits of either case), as layouts and rich text use.
class HexColor {
public:
    /// The colour (components 0..1; alpha 1 when not written), or nothing if `text` is not of that form.
    static std::optional<glm::vec4> Parse(std::string_view text);

    /// "#RRGGBBAA" in upper case, components rounded to the nearest of 0..255 after clamping to 0..1.
    static std::string Format(const glm::vec4& color);
};

}  // namespace engine::ui
