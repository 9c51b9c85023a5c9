#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Decoding of UTF-8 text for drawing. Malformed bytes never stop the text: each bad sequence reads
/// as one U+FFFD and decoding goes on after it.
class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t Replacement = 0xFFFD;

    /// The code point starting at `position`, which moves past it. At or past the end: 0, unmoved.
    static char32_t Next(std::string_view text, std::size_t& position);
};

}  // namespace engine
