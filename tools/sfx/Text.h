#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace sfx {

// Message building without operator+ chains (which draw false -Wrestrict warnings from GCC 12).
inline void AppendPart(std::string& out, std::string_view text) {
    out.append(text);
}

template <typename Number>
requires std::is_integral_v<Number>
void AppendPart(std::string& out, Number value) {
    out.append(std::to_string(value));
}

// Concatenates text and integers.
template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::string out;
    (AppendPart(out, parts), ...);
    return out;
}

// A number with a fixed count of decimals, e.g. Fixed(-1.0, 1) == "-1.0".
inline std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

}  // namespace sfx
