#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine::ui {

/// How a stretch of text looks.
struct TextStyle {
    glm::vec4 color{1.0f};  ///< straight-alpha RGBA, 0..1
    float size = 28.0f;     ///< font size; canvas units in a Text, screen pixels once handed to a painter
    bool bold = false;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of text drawn in one style. Line breaks stay in the text as '\n'.
struct TextRun {
    std::string text;  ///< UTF-8
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

}  // namespace engine::ui
