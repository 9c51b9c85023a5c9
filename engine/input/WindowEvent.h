#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

/// Window and application events the game reacts to.
enum class WindowEventType : std::uint8_t {
    FocusLost,  ///< also when the app goes to the background on a phone
    FocusGained,
    Resized,
    CloseRequested,  ///< the window's close button, or the system asking the app to quit
};

/// One window event of a frame.
struct WindowEvent {
    WindowEventType Type = WindowEventType::FocusGained;
    glm::ivec2 Size{0};  ///< the new size in window pixels, for `Resized` only
};

}  // namespace engine
