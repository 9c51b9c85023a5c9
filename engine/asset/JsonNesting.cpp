/*
 * Scans the raw text once, counting open brackets outside strings, and stops at the first one over
 * the limit. It neither recurses nor builds a tree, so its own stack use does not grow with the
 * nesting it measures.
 */
#include "engine/asset/JsonNesting.h"

#include <cstddef>

namespace engine {

std::string JsonNesting::Check(std::string_view text) {
    int depth = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raised before the test, so 128 open brackets pass and the 129th is reported.
            if (++depth > MaxDepth) {
                std::string message = "line ";
                message.append(std::to_string(line))
                    .append(", column ")
                    .append(std::to_string(i - lineStart + 1))
                    .append(": arrays and objects nest deeper than ")
                    .append(std::to_string(MaxDepth))
                    .append(" levels");
                return message;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket leaves the depth at zero; a negative count would let later
            // nesting exceed the limit unnoticed.
            --depth;
        }
    }
    return {};
}

}  // namespace engine
