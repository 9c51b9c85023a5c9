#pragma once

#include "engine/input/InputState.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/VirtualJoystickSettings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// Which input drives the joystick this frame.
enum class JoystickSource : std::uint8_t { None, Pointer, Keyboard, Gamepad };

/// The floating on-screen joystick: a primary pointer (a finger or the left mouse button) that goes
/// down inside the activation area, and not over the UI, puts the centre where it landed; dragging
/// gives an amount = (pointer - centre) / radius, clamped to length 1, x right and y up; lifting it
/// ends the hold. Pointers that went down elsewhere, or while the joystick was held, are ignored for
/// their whole life. The held WASD or arrow keys (a unit amount; opposite keys cancel to zero while
/// still operating it) and the gamepad's left stick outside its dead zone drive the same control;
/// a pointer that is down takes precedence, then the keyboard, then the stick.
///
/// How the game sees a release: `Update` is called once per frame; the frame in which
/// `IsExecuting()` turns false after being true in the previous frame is the release, and
/// `WasReleased()` is true for exactly that frame. `Amount()` is zero from then on, while
/// `LastAmount()` still holds the last non-zero amount (the direction of the dash). A press and lift
/// within one frame still gives one frame of executing and the release in the next frame; so does a
/// key tapped within one frame.
class VirtualJoystick {
public:
    /// Called with the joystick and its amount whenever the amount changes while executing, and on
    /// the first frame of each hold. A release is not reported: the last report stays the last amount.
    using AmountCallback = std::function<void(const VirtualJoystick& joystick, glm::vec2 amount)>;

    /// Says whether the UI takes a pointer at a position (window pixels); such presses do not start it.
    using PointerOverUi = std::function<bool(glm::vec2 position)>;

    explicit VirtualJoystick(const VirtualJoystickSettings& settings = {});

    /// Replaces the layout; takes effect at the next Update.
    void Apply(const VirtualJoystickSettings& settings) { m_Settings = settings; }
    const VirtualJoystickSettings& GetSettings() const { return m_Settings; }

    /// Sets the UI test for presses; empty means nothing is over the UI.
    void SetPointerOverUi(PointerOverUi isPointerOverUi) { m_IsPointerOverUi = std::move(isPointerOverUi); }

    /// Sets the amount callback, replacing any earlier one; empty removes it.
    void SetAmountCallback(AmountCallback callback) { m_AmountCallback = std::move(callback); }

    /// Reads this frame's input; `screenSize` is the window size in pixels.
    void Update(const InputState& input, glm::vec2 screenSize);

    /// The current amount: length 0..1, x right, y up; zero when not executing or in the dead zone.
    glm::vec2 Amount() const { return m_Amount; }

    /// The last non-zero amount, kept across releases; zero until the first one.
    glm::vec2 LastAmount() const { return m_LastAmount; }

    /// True while the joystick is operated (held by a pointer, keys held, or the stick deflected).
    bool IsExecuting() const { return m_Source != JoystickSource::None; }

    /// True for the one frame in which executing turned false.
    bool WasReleased() const { return m_WasReleased; }

    /// What drives it this frame.
    JoystickSource Source() const { return m_Source; }

    /// Where the held pointer went down, in window pixels; the last centre when not held by a pointer.
    glm::vec2 Centre() const { return m_Centre; }

    /// Where to draw the knob, in window pixels: the pointer, kept within the radius of the centre.
    glm::vec2 Knob() const { return m_Knob; }

    /// Reach of the knob in window pixels, from the settings and the last screen size.
    float Radius() const { return m_Radius; }

private:
    bool StartsHold(const PointerEvent& event, glm::vec2 screenSize) const;
    void TrackPointer(const InputState& input, glm::vec2 screenSize);
    static glm::vec2 KeyboardAmount(const InputState& input, bool& operated);

    VirtualJoystickSettings m_Settings;
    PointerOverUi m_IsPointerOverUi;
    AmountCallback m_AmountCallback;

    // The pointer that holds the joystick.
    bool m_PointerHeld = false;
    bool m_PointerReleasePending = false;  // lifted in the frame it went down: release next frame
    PointerId m_PointerId = MousePointerId;
    PointerKind m_PointerKind = PointerKind::Mouse;
    glm::vec2 m_PointerPosition{0.0f};

    JoystickSource m_Source = JoystickSource::None;
    glm::vec2 m_Amount{0.0f};
    glm::vec2 m_LastAmount{0.0f};
    glm::vec2 m_LastReported{0.0f};
    bool m_WasReleased = false;
    glm::vec2 m_Centre{0.0f};
    glm::vec2 m_Knob{0.0f};
    float m_Radius = 0.0f;
};

}  // namespace engine
