/*
 * Derives points, edge lengths, bounds and orientation from the four stored corners, keeping no
 * other state.
 */
#include "engine/ui/UiQuad.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace engine::ui {

// Steps from the bottom-left along two edges. With bottom-left (10, 50), bottom-right (110, 50)
// and top-left (10, 20), Map(0.5, 0.5) gives (60, 35). TopRight is not read, so (1, 1) lands on it
// only if the quad is a parallelogram.
glm::vec2 UiQuad::Map(float u, float v) const {
    return corners[BottomLeft] + u * (corners[BottomRight] - corners[BottomLeft]) +
           v * (corners[TopLeft] - corners[BottomLeft]);
}

float UiQuad::Width() const {
    return glm::length(corners[BottomRight] - corners[BottomLeft]);
}

float UiQuad::Height() const {
    return glm::length(corners[TopLeft] - corners[BottomLeft]);
}

Rect UiQuad::Bounds() const {
    // Starting from a real corner keeps the origin out of the bounds.
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    for (const glm::vec2& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

bool UiQuad::IsAxisAligned() const {
    constexpr float Tolerance = 0.01f;
    const glm::vec2& bl = corners[BottomLeft];
    const glm::vec2& tl = corners[TopLeft];
    const glm::vec2& tr = corners[TopRight];
    const glm::vec2& br = corners[BottomRight];
    // Screen y grows downwards, so the top edge must sit above (at a smaller y than) the bottom one.
    return std::abs(bl.x - tl.x) < Tolerance && std::abs(br.x - tr.x) < Tolerance &&
           std::abs(bl.y - br.y) < Tolerance && std::abs(tl.y - tr.y) < Tolerance && br.x >= bl.x &&
           tl.y <= bl.y;
}

}  // namespace engine::ui
