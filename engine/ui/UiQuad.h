#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine::ui {

/// Where an element's rect lands on the screen: its four corners in screen pixels (origin top-left,
/// y down), in the element's own orientation. Rotation, scale and mirroring are all in the corners, so
/// a painter that maps its geometry through Map() draws every case alike.
struct UiQuad {
    /// Corner indices, named after the corners of the element's own (unturned) rect.
    static constexpr int BottomLeft = 0;
    static constexpr int TopLeft = 1;
    static constexpr int TopRight = 2;
    static constexpr int BottomRight = 3;

    /// Indexed by BottomLeft, TopLeft, TopRight, BottomRight of the element's local rect.
    std::array<glm::vec2, 4> corners{};

    /// The screen point at fraction (u, v) of the local rect: (0, 0) its bottom-left, (1, 1) its top-right.
    glm::vec2 Map(float u, float v) const;

    /// Length of the bottom edge in pixels.
    float Width() const;

    /// Length of the left edge in pixels.
    float Height() const;

    /// The smallest screen rect holding all four corners.
    Rect Bounds() const;

    /// True when the quad is an upright, unmirrored screen rectangle (up to a hundredth of a pixel).
    bool IsAxisAligned() const;
};

}  // namespace engine::ui
