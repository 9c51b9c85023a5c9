/*
 * Converts colours between hash-prefixed hex text and float RGBA vectors. Format writes alpha even
 * when it is 1, and its nine-character output is a form Parse accepts, so a round trip loses only
 * what rounding to 8 bits per component drops.
 */
#include "engine/ui/HexColor.h"

#include <glm/common.hpp>

#include <array>
#include <cmath>

namespace engine::ui {

namespace {

// Returns 0..15, or -1 for any other character, which Parse turns into an empty result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<glm::vec4> HexColor::Parse(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        return std::nullopt;
    }
    glm::vec4 color(1.0f);
    // Seven characters give 3 components and nine give 4; with 3, alpha keeps the 1.0 set above.
    const int components = static_cast<int>(text.size() - 1) / 2;
    for (int i = 0; i < components; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The pair "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        color[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

std::string HexColor::Format(const glm::vec4& color) {
    static constexpr std::array<char, 16> Digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                    '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string text = "#";
    for (int i = 0; i < 4; ++i) {
        // Clamping first keeps value within 0..255 and both digit indices within 0..15; 0.5
        // becomes 127.5, rounds to 128 and prints as "80".
        const int value = static_cast<int>(std::lround(glm::clamp(color[i], 0.0f, 1.0f) * 255.0f));
        text.push_back(Digits[static_cast<std::size_t>(value / 16)]);
        text.push_back(Digits[static_cast<std::size_t>(value % 16)]);
    }
    return text;
}

}  // namespace engine::ui
