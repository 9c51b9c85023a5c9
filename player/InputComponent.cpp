/*
 * Condenses each frame's pointers and pointer events into one position, one offset and three
 * flags, which stay readable until the next refresh. PhoneTouch follows a single finger and
 * EditorTouch the primary mouse button; both write the same summary, so the later call in a frame
 * wins, but each remembers its own previous position for the offset. PauseRequested reads the
 * input source directly and needs neither of them.
 */
#include "player/InputComponent.h"

#include "engine/input/InputState.h"

#include <optional>

namespace tervane {

// The two remembered positions stay as they are: a new press restarts the offset from its own
// position anyway.
void InputComponent::ResetInput() {
    m_TouchPosition = glm::vec2(0.0f);
    m_TouchOffset = glm::vec2(0.0f);
    m_TouchEnter = false;
    m_TouchOut = false;
    m_TouchStay = false;
}

void InputComponent::PhoneTouch() {
    if (m_Input == nullptr) {
        ResetInput();
        return;
    }
    // The first touch is the oldest finger that is down, or else one that ended this frame.
    std::optional<engine::PointerId> first;
    glm::vec2 position{0.0f};
    for (const auto& pointer : m_Input->ActivePointers()) {
        if (pointer.Kind == engine::PointerKind::Touch) {
            first = pointer.Id;
            position = pointer.Position;
            break;
        }
    }
    const bool down = first.has_value();
    bool began = false;
    bool ended = false;
    bool cancelled = false;
    for (const auto& event : m_Input->PointerEvents()) {
        if (event.Kind != engine::PointerKind::Touch) {
            continue;
        }
        // With no finger down, the first touch event picks the finger. A tap that starts and ends
        // within one frame is thus still seen, with enter and out both true and stay false.
        if (!first) {
            first = event.Id;
        }
        if (event.Id != *first) {
            continue;
        }
        began = began || event.Phase == engine::PointerPhase::Down;
        ended = ended || event.Phase == engine::PointerPhase::Up;
        cancelled = cancelled || event.Phase == engine::PointerPhase::Cancel;
        if (!down) {
            position = event.Position;
        }
    }
    if (!first) {
        ResetInput();
        return;
    }
    if (cancelled) {
        m_TouchEnter = m_TouchOut = m_TouchStay = false;
    } else {
        m_TouchEnter = began;
        m_TouchOut = ended && !down;
        m_TouchStay = down && !began;
    }
    // A new touch has no earlier position of its own. Without the zero, a finger landing at (140,
    // 90) after one that left at (100, 100) would report a drag of (40, -10).
    m_TouchOffset = began ? glm::vec2(0.0f) : position - m_LastTouchPosition;
    m_TouchPosition = position;
    m_LastTouchPosition = position;
}

void InputComponent::EditorTouch() {
    if (m_Input == nullptr) {
        ResetInput();
        return;
    }
    bool pressed = false;
    bool released = false;
    for (const auto& event : m_Input->PointerEvents()) {
        if (event.Kind != engine::PointerKind::Mouse || event.Button != engine::PointerButton::Primary) {
            continue;
        }
        pressed = pressed || event.Phase == engine::PointerPhase::Down;
        released = released || event.Phase == engine::PointerPhase::Up;
    }
    bool held = false;
    for (const auto& pointer : m_Input->ActivePointers()) {
        held = held || (pointer.Kind == engine::PointerKind::Mouse &&
                        pointer.Button == engine::PointerButton::Primary);
    }
    const glm::vec2 mouse = m_Input->MousePosition();
    // Moving the reference to the press point makes the offset zero on the first held frame,
    // wherever the cursor was before.
    if (pressed) {
        m_OldMousePosition = mouse;
    }
    if (held) {
        m_TouchPosition = mouse;
        m_TouchOffset = mouse - m_OldMousePosition;
        m_OldMousePosition = mouse;
    }
    // The release frame reports no movement, and once the button is up the position stays where it
    // was last held.
    if (released) {
        m_TouchOffset = glm::vec2(0.0f);
    }
    m_TouchEnter = pressed;
    m_TouchOut = released;
    m_TouchStay = held;
}

bool InputComponent::PauseRequested() const {
    if (m_Input == nullptr) {
        return false;
    }
    if (m_Input->WasKeyPressed(engine::Key::Escape) || m_Input->WasKeyPressed(engine::Key::Back)) {
        return true;
    }
    for (const engine::WindowEvent& event : m_Input->WindowEvents()) {
        if (event.Type == engine::WindowEventType::FocusLost) {
            return true;
        }
    }
    return false;
}

}  // namespace tervane
