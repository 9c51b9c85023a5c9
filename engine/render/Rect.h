#pragma once

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle: top-left corner and size. In screen space, pixels from the top-left with
/// y down; as a texture region, in 0..1 texture coordinates from the top-left of the picture.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    bool Contains(float px, float py) const { return px >= x && py >= y && px < Right() && py < Bottom(); }

    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float left = std::max(a.x, b.x);
        const float top = std::max(a.y, b.y);
        const float right = std::min(a.Right(), b.Right());
        const float bottom = std::min(a.Bottom(), b.Bottom());
        return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
    }
};

}  // namespace engine
