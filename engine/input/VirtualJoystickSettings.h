#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// How the on-screen joystick is laid out. Areas are fractions of the screen, origin top-left,
/// y growing downwards.
struct VirtualJoystickSettings {
    /// Top-left corner of the area where a press starts the joystick; by default the bottom 70 %.
    glm::vec2 AreaMin{0.0f, 0.3f};
    /// Bottom-right corner of that area.
    glm::vec2 AreaMax{1.0f, 1.0f};
    /// Distance from the centre at which the amount reaches length 1, as a fraction of the shorter
    /// screen side (so the knob's reach looks the same on every screen).
    float RadiusFraction = 0.12f;
    /// Pointer amounts shorter than this (0..1, share of the radius) read as zero; past it the
    /// amount is the plain deflection, so half deflection is half speed.
    float DeadZone = 0.1f;
};

}  // namespace engine
