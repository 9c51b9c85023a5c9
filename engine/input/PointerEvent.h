#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

/// Identifies one pointer while it is down: the finger id for touches, `MousePointerId` for the mouse.
using PointerId = std::int64_t;

/// The mouse's pointer id; touches use their platform finger ids, which are never negative.
inline constexpr PointerId MousePointerId = -1;

/// What happened to a pointer.
enum class PointerPhase : std::uint8_t {
    Down,
    Move,
    Up,
    Cancel,  ///< ended by the system (focus lost), not by the user lifting it
};

/// The mouse button behind a pointer event; touches are always `Primary`.
enum class PointerButton : std::uint8_t { None, Primary, Secondary, Middle };

/// Whether a pointer is a finger or the mouse.
enum class PointerKind : std::uint8_t { Mouse, Touch };

/// One pointer event of a frame. Positions are window pixels, origin top-left, y growing downwards.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Move;
    PointerId Id = MousePointerId;
    glm::vec2 Position{0.0f};
    /// The button that went down or up; for a move, the pointer's first held button (None when a
    /// mouse merely hovers).
    PointerButton Button = PointerButton::None;
    PointerKind Kind = PointerKind::Mouse;
};

/// A pointer that is down now: a finger on the screen, or one held mouse button.
struct ActivePointer {
    PointerId Id = MousePointerId;
    glm::vec2 Position{0.0f};  ///< window pixels
    PointerButton Button = PointerButton::Primary;
    PointerKind Kind = PointerKind::Mouse;
};

}  // namespace engine
