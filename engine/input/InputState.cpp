/*
 * Keeps the lasting input state and the per-frame record of changes side by side. The On* calls
 * update both: a change of a held set also marks a pressed or released flag, and a pointer change
 * also queues an event. BeginFrame wipes only the per-frame half, so it has to run before the
 * frame's events are fed, not after. Losing focus goes through the same records, so readers see it
 * as ordinary releases and Cancel events.
 */
#include "engine/input/InputState.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
    m_PointerEvents.clear();
    m_KeysPressed.reset();
    m_KeysReleased.reset();
    m_ButtonsPressed.reset();
    m_ButtonsReleased.reset();
    m_WindowEvents.clear();
    m_CloseRequested = false;
}

void InputState::OnPointerDown(PointerId id, glm::vec2 position, PointerButton button, PointerKind kind) {
    // An entry is identified by id, kind and button together, so the mouse's left and right
    // buttons held at once are two entries with the same id.
    auto stale = std::find_if(m_ActivePointers.begin(), m_ActivePointers.end(), [&](const ActivePointer& p) {
        return p.Id == id && p.Kind == kind && p.Button == button;
    });
    if (stale != m_ActivePointers.end()) {
        // Queued before the erase, which invalidates the iterator, and before the new Down, so
        // readers see the old press end first. It carries the old press's last position.
        m_PointerEvents.push_back({PointerPhase::Cancel, id, stale->Position, button, kind});
        m_ActivePointers.erase(stale);
    }
    if (kind == PointerKind::Mouse) {
        m_MousePosition = position;
    }
    m_ActivePointers.push_back({id, position, button, kind});
    m_PointerEvents.push_back({PointerPhase::Down, id, position, button, kind});
}

// Moves every entry of the pointer but queues a single event, however many mouse buttons are held.
// The entries are in press order, so the first match is the button held longest.
void InputState::OnPointerMove(PointerId id, glm::vec2 position, PointerKind kind) {
    PointerButton firstHeld = PointerButton::None;
    for (ActivePointer& pointer : m_ActivePointers) {
        if (pointer.Id == id && pointer.Kind == kind) {
            pointer.Position = position;
            if (firstHeld == PointerButton::None) {
                firstHeld = pointer.Button;
            }
        }
    }
    if (kind == PointerKind::Mouse) {
        m_MousePosition = position;
    } else if (firstHeld == PointerButton::None) {
        return;
    }
    m_PointerEvents.push_back({PointerPhase::Move, id, position, firstHeld, kind});
}

void InputState::OnPointerUp(PointerId id, glm::vec2 position, PointerButton button, PointerKind kind) {
    // Recorded before the search, so an Up that matches no press still updates the mouse position.
    if (kind == PointerKind::Mouse) {
        m_MousePosition = position;
    }
    auto match = std::find_if(m_ActivePointers.begin(), m_ActivePointers.end(), [&](const ActivePointer& p) {
        return p.Id == id && p.Kind == kind && p.Button == button;
    });
    if (match == m_ActivePointers.end()) {
        return;
    }
    m_ActivePointers.erase(match);
    // The pointer's other entries (the mouse's other held buttons) are where it is now.
    for (ActivePointer& pointer : m_ActivePointers) {
        if (pointer.Id == id && pointer.Kind == kind) {
            pointer.Position = position;
        }
    }
    m_PointerEvents.push_back({PointerPhase::Up, id, position, button, kind});
}

// A real Up that arrives later finds no entry and is dropped, so a pointer ends with either Cancel
// or Up, not both.
void InputState::CancelPointers() {
    for (const ActivePointer& pointer : m_ActivePointers) {
        m_PointerEvents.push_back(
            {PointerPhase::Cancel, pointer.Id, pointer.Position, pointer.Button, pointer.Kind});
    }
    m_ActivePointers.clear();
}

void InputState::OnKeyDown(Key key) {
    if (IsKeyHeld(key)) {
        return;
    }
    m_KeysHeld.set(Index(key));
    // The flag stays set if the key comes up again before the next BeginFrame, so a quick tap
    // within one frame is still seen as pressed and released.
    m_KeysPressed.set(Index(key));
}

void InputState::OnKeyUp(Key key) {
    if (!IsKeyHeld(key)) {
        return;
    }
    m_KeysHeld.reset(Index(key));
    m_KeysReleased.set(Index(key));
}

void InputState::OnGamepadConnected(bool connected) {
    m_GamepadConnected = connected;
    if (!connected) {
        // Merged with OR so that releases already recorded this frame are kept.
        m_ButtonsReleased |= m_ButtonsHeld;
        m_ButtonsHeld.reset();
        m_StickRaw = glm::vec2(0.0f);
    }
}

void InputState::OnGamepadStick(glm::vec2 raw) {
    // Clamping each axis still lets a diagonal be longer than 1: (1, 1) has length 1.41.
    // GamepadStick limits the length.
    m_StickRaw = glm::clamp(raw, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void InputState::OnGamepadButtonDown(GamepadButton button) {
    if (IsGamepadButtonHeld(button)) {
        return;
    }
    m_ButtonsHeld.set(Index(button));
    m_ButtonsPressed.set(Index(button));
}

void InputState::OnGamepadButtonUp(GamepadButton button) {
    if (!IsGamepadButtonHeld(button)) {
        return;
    }
    m_ButtonsHeld.reset(Index(button));
    m_ButtonsReleased.set(Index(button));
}

void InputState::OnWindowEvent(const WindowEvent& event) {
    m_WindowEvents.push_back(event);
    switch (event.Type) {
        case WindowEventType::FocusLost:
            m_HasFocus = false;
            // A second FocusLost in a row queues another window event but finds nothing left to
            // cancel or release.
            CancelPointers();
            ReleaseKeysAndButtons();
            m_StickRaw = glm::vec2(0.0f);
            break;
        case WindowEventType::FocusGained:
            m_HasFocus = true;
            break;
        case WindowEventType::Resized:
            m_WindowSize = event.Size;
            break;
        case WindowEventType::CloseRequested:
            m_CloseRequested = true;
            break;
    }
}

void InputState::ReleaseKeysAndButtons() {
    m_KeysReleased |= m_KeysHeld;
    m_KeysHeld.reset();
    m_ButtonsReleased |= m_ButtonsHeld;
    m_ButtonsHeld.reset();
}

glm::vec2 InputState::GamepadStick() const {
    const float length = glm::length(m_StickRaw);
    if (length <= m_StickDeadZone || length <= 0.0f) {
        return glm::vec2(0.0f);
    }
    const float scaled = std::min((length - m_StickDeadZone) / (1.0f - m_StickDeadZone), 1.0f);
    return m_StickRaw * (scaled / length);
}

// The upper limit of 0.95 keeps the divisor 1 - deadZone in GamepadStick well above zero.
void InputState::SetStickDeadZone(float deadZone) {
    // NaN fails both comparisons and lands on 0.
    m_StickDeadZone = deadZone > 0.0f ? std::min(deadZone, 0.95f) : 0.0f;
}

}  // namespace engine
