/*
 * Builds, tests and intersects rects; FromMinMax clamps negative sizes to zero, which Intersect
 * relies on.
 */
#include "engine/ui/Rect.h"

#include <glm/common.hpp>

namespace engine::ui {

Rect Rect::FromMinMax(glm::vec2 min, glm::vec2 max) {
    const glm::vec2 size = glm::max(max - min, glm::vec2(0.0f));
    return {min.x, min.y, size.x, size.y};
}

bool Rect::Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

Rect Rect::Intersect(const Rect& other) const {
    // Spans 0..10 and 20..30 give min 20 and max 10, hence size 0 at 20.
    return FromMinMax(glm::max(Min(), other.Min()), glm::min(Max(), other.Max()));
}

}  // namespace engine::ui
