#include "engine/render/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& position) {
    if (position >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++position;  // a stray continuation byte or an invalid lead
        return Replacement;
    }
    std::size_t cursor = position + 1;
    for (int i = 1; i < length; ++i, ++cursor) {
        if (cursor >= text.size() || (static_cast<unsigned char>(text[cursor]) & 0xC0) != 0x80) {
            // Truncated: resume at the byte that broke the sequence.
            position = cursor;
            return Replacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[cursor]) & 0x3F);
    }
    position = cursor;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return Replacement;  // overlong, out of range or a surrogate
    }
    return code;
}

}  // namespace engine
