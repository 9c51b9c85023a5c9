#pragma once

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Which button a pointer event is about. Every touch is Primary, like the left mouse button.
enum class PointerButton {
    Primary,
    Secondary,
    Middle,
};

/// What the event system tells a pointer handler. The object pointers are valid during the call only.
struct PointerEventData {
    glm::vec2 position{0.0f};       ///< screen pixels, origin top-left, y down
    glm::vec2 pressPosition{0.0f};  ///< where the current press began (the position itself for a down)
    int pointerId = 0;              ///< the finger, or the mouse
    PointerButton button = PointerButton::Primary;
    bool isTouch = false;
    GameObject* hit = nullptr;      ///< the topmost raycast target's object under the pointer, or null
    GameObject* pressed = nullptr;  ///< the object that took this press's down, or null
};

}  // namespace engine::ui
