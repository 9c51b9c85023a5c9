#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {

class UiJsonNode;

/// The rect of a UI element as a layout describes it. Positions and sizes are in canvas units.
struct RectTransformSettings {
    glm::vec2 anchorMin{0.5f};         ///< lower-left anchor as a fraction of the parent rect
    glm::vec2 anchorMax{0.5f};         ///< upper-right anchor as a fraction of the parent rect
    glm::vec2 pivot{0.5f};             ///< the point of the own rect that the position places, 0..1
    glm::vec2 anchoredPosition{0.0f};  ///< pivot offset from the anchors' reference point
    glm::vec2 sizeDelta{100.0f};       ///< size beyond the span of the anchors
    glm::vec3 localScale{1.0f};        ///< the transform's local scale
    float rotation = 0.0f;             ///< degrees about the screen normal, counter-clockwise

    /// Reads the members of a layout's "rect" object; bad fields are reported and keep their defaults.
    static RectTransformSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
