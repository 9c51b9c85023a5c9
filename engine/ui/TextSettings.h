#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine::ui {

class UiJsonNode;

/// Where text sits in its rect.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text as a layout describes it.
struct TextSettings {
    std::string text;   ///< in layouts, a localisation key
    int fontSize = 28;  ///< canvas units, at least 1
    glm::vec4 color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};  ///< straight-alpha RGBA
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;          ///< the whole text in bold
    bool richText = true;       ///< whether tags are read or shown as written
    bool wrap = true;           ///< break lines at the rect's width
    bool raycastTarget = true;  ///< whether the text can take pointer hits

    /// Reads a layout's "text" object; bad fields are reported and keep their defaults.
    static TextSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
