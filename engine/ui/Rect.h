#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

/// An axis-aligned rectangle: (`x`, `y`) is the corner with the smallest coordinates, then the size.
/// In canvas space (y up) that corner is the bottom-left one; in screen space (y down) the top-left.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// A rect spanning `min` to `max`; a max below the min gives a zero size on that axis.
    static Rect FromMinMax(glm::vec2 min, glm::vec2 max);

    /// The corner with the smallest coordinates.
    glm::vec2 Min() const { return {x, y}; }
    /// The corner with the largest coordinates.
    glm::vec2 Max() const { return {x + width, y + height}; }
    /// Width and height.
    glm::vec2 Size() const { return {width, height}; }
    /// The middle point.
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// True if nothing lies inside (a zero or negative size on either axis).
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

    /// Points on the min edges are inside and those on the max edges are not, so rects that share an
    /// edge never both contain a point of it.
    bool Contains(glm::vec2 point) const;

    /// The overlap of the two; empty (zero size) when they are disjoint.
    Rect Intersect(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
