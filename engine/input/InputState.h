#pragma once

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/WindowEvent.h"

#include <glm/vec2.hpp>

#include <bitset>
#include <vector>

namespace engine {

/// Everything the user did, as seen by one frame. A platform layer (SdlInput, or a test) feeds it
/// through the On* calls; the game reads it. The frame loop calls `BeginFrame()` before feeding the
/// frame's events, which clears the per-frame parts (events, pressed and released flags) and keeps
/// the lasting ones (held keys and buttons, pointers that are down, the stick, the window size).
///
/// Losing focus releases everything: held keys and buttons are released this frame, every pointer
/// that is down gets a Cancel event, and the stick returns to rest, so nothing stays stuck while the
/// game cannot see the user letting go.
class InputState {
public:
    /// Default radial dead zone of the gamepad stick, as a share of its full deflection.
    static constexpr float DefaultStickDeadZone = 0.2f;

    /// Clears this frame's events and pressed/released flags.
    void BeginFrame();

    // Feeding ----------------------------------------------------------------------------------

    /// A pointer went down. A Down for a pointer and button already down first cancels the old one
    /// (its Up was lost).
    void OnPointerDown(PointerId id, glm::vec2 position, PointerButton button, PointerKind kind);

    /// A pointer moved. The mouse reports moves while hovering too; a touch that is not down is ignored.
    void OnPointerMove(PointerId id, glm::vec2 position, PointerKind kind);

    /// A pointer (or one of the mouse's buttons) went up; ignored if it was not down.
    void OnPointerUp(PointerId id, glm::vec2 position, PointerButton button, PointerKind kind);

    /// Every pointer that is down gets a Cancel event and is forgotten.
    void CancelPointers();

    /// A key went down; a key already held (auto-repeat) is not pressed again.
    void OnKeyDown(Key key);

    /// A key went up; ignored if it was not held.
    void OnKeyUp(Key key);

    /// Whether a gamepad is connected; disconnecting releases its buttons and centres the stick.
    void OnGamepadConnected(bool connected);

    /// The left stick's raw deflection, each axis in -1..1 (clamped), x right and y up.
    void OnGamepadStick(glm::vec2 raw);

    /// A gamepad button went down; ignored if already held.
    void OnGamepadButtonDown(GamepadButton button);

    /// A gamepad button went up; ignored if it was not held.
    void OnGamepadButtonUp(GamepadButton button);

    /// A window event; focus loss releases everything (see the class comment), a resize records the size.
    void OnWindowEvent(const WindowEvent& event);

    /// Sets the window size without an event (at start-up). Window pixels.
    void SetWindowSize(glm::ivec2 size) { m_WindowSize = size; }

    // Reading ----------------------------------------------------------------------------------

    /// This frame's pointer events, in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const { return m_PointerEvents; }

    /// Pointers down now, in the order they went down.
    const std::vector<ActivePointer>& ActivePointers() const { return m_ActivePointers; }

    /// The mouse's last known position in window pixels, held or not.
    glm::vec2 MousePosition() const { return m_MousePosition; }

    /// True while the key is down.
    bool IsKeyHeld(Key key) const { return m_KeysHeld.test(Index(key)); }

    /// True if the key went down this frame (it may already be up again).
    bool WasKeyPressed(Key key) const { return m_KeysPressed.test(Index(key)); }

    /// True if the key went up this frame.
    bool WasKeyReleased(Key key) const { return m_KeysReleased.test(Index(key)); }

    /// True while a gamepad is connected.
    bool HasGamepad() const { return m_GamepadConnected; }

    /// The left stick after the dead zone: zero inside it, then rising from 0 at its edge to length 1 at
    /// full deflection, so that there is no jump. x right, y up.
    glm::vec2 GamepadStick() const;

    /// The left stick as reported, each axis in -1..1.
    glm::vec2 GamepadStickRaw() const { return m_StickRaw; }

    /// Radial dead zone of the stick, 0..1 (share of full deflection).
    float StickDeadZone() const { return m_StickDeadZone; }

    /// Sets the dead zone; values are clamped to 0..0.95.
    void SetStickDeadZone(float deadZone);

    /// True while the gamepad button is down.
    bool IsGamepadButtonHeld(GamepadButton button) const { return m_ButtonsHeld.test(Index(button)); }

    /// True if the gamepad button went down this frame.
    bool WasGamepadButtonPressed(GamepadButton button) const { return m_ButtonsPressed.test(Index(button)); }

    /// True if the gamepad button went up this frame.
    bool WasGamepadButtonReleased(GamepadButton button) const {
        return m_ButtonsReleased.test(Index(button));
    }

    /// This frame's window events, in order.
    const std::vector<WindowEvent>& WindowEvents() const { return m_WindowEvents; }

    /// True unless the last focus event was a loss; true before any.
    bool HasFocus() const { return m_HasFocus; }

    /// True if closing the window or quitting was asked for this frame.
    bool CloseRequested() const { return m_CloseRequested; }

    /// The window size in window pixels, as last reported; zero until known.
    glm::ivec2 WindowSize() const { return m_WindowSize; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }

    void ReleaseKeysAndButtons();

    std::vector<PointerEvent> m_PointerEvents;
    std::vector<ActivePointer> m_ActivePointers;
    glm::vec2 m_MousePosition{0.0f};

    std::bitset<KeyCount> m_KeysHeld;
    std::bitset<KeyCount> m_KeysPressed;
    std::bitset<KeyCount> m_KeysReleased;

    bool m_GamepadConnected = false;
    glm::vec2 m_StickRaw{0.0f};
    float m_StickDeadZone = DefaultStickDeadZone;
    std::bitset<GamepadButtonCount> m_ButtonsHeld;
    std::bitset<GamepadButtonCount> m_ButtonsPressed;
    std::bitset<GamepadButtonCount> m_ButtonsReleased;

    std::vector<WindowEvent> m_WindowEvents;
    bool m_HasFocus = true;
    bool m_CloseRequested = false;
    glm::ivec2 m_WindowSize{0};
};

}  // namespace engine
