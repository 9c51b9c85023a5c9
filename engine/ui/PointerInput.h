#pragma once

#include "engine/ui/PointerEventData.h"

#include <glm/vec2.hpp>

namespace engine::ui {

/// What happened to a pointer.
enum class PointerAction {
    Down,  ///< a button or finger went down
    Up,    ///< it went up again
    Move,  ///< the pointer moved (a hovering mouse, or a finger that is down)
};

/// One raw pointer event as the platform layer reports it to the UI.
struct PointerInput {
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};  ///< screen pixels, origin top-left, y down
    int pointerId = 0;         ///< the finger (touches) or the mouse; stable for a press
    PointerButton button = PointerButton::Primary;
    bool isTouch = false;  ///< a touch has no hover of its own: it enters on down and exits on up
};

}  // namespace engine::ui
