/*
 * Turns one frame of input into a single joystick state. Update first has TrackPointer replay the
 * frame's pointer events to settle who holds the stick, then samples keys and gamepad, picks one
 * source and derives the amount and knob from it. A release is found by comparing the source
 * before and after, so a second Update in the same frame would wipe the flag. The callback runs
 * last, when the new state is complete.
 */
#include "engine/input/VirtualJoystick.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

bool IsKeyOperated(const InputState& input, Key key) {
    // A key tapped within one frame is down for that frame.
    return input.IsKeyHeld(key) || input.WasKeyPressed(key);
}

glm::vec2 ClampLength(glm::vec2 value, float maxLength) {
    const float length = glm::length(value);
    return length > maxLength ? value * (maxLength / length) : value;
}

}  // namespace

VirtualJoystick::VirtualJoystick(const VirtualJoystickSettings& settings) : m_Settings(settings) {}

bool VirtualJoystick::StartsHold(const PointerEvent& event, glm::vec2 screenSize) const {
    if (event.Phase != PointerPhase::Down || event.Button != PointerButton::Primary) {
        return false;
    }
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return false;
    }
    // With the default area, a press at (400, 900) in a 1000 x 2000 window gives (0.4, 0.45) and
    // passes; y = 500 gives 0.25, above the area's top edge at 0.3, and fails.
    const glm::vec2 fraction = event.Position / screenSize;
    if (fraction.x < m_Settings.AreaMin.x || fraction.x > m_Settings.AreaMax.x ||
        fraction.y < m_Settings.AreaMin.y || fraction.y > m_Settings.AreaMax.y) {
        return false;
    }
    return !(m_IsPointerOverUi && m_IsPointerOverUi(event.Position));
}

void VirtualJoystick::TrackPointer(const InputState& input, glm::vec2 screenSize) {
    // Ends a tap kept alive from the last frame. This must precede the loop, since only the
    // not-held branch accepts a new press.
    if (m_PointerReleasePending) {
        m_PointerHeld = false;
        m_PointerReleasePending = false;
    }
    bool pressedThisFrame = false;
    for (const PointerEvent& event : input.PointerEvents()) {
        if (!m_PointerHeld) {
            if (StartsHold(event, screenSize)) {
                m_PointerHeld = true;
                pressedThisFrame = true;
                m_PointerId = event.Id;
                m_PointerKind = event.Kind;
                m_PointerPosition = event.Position;
                m_Centre = event.Position;
            }
            continue;
        }
        // After a tap has ended, the rest of the frame's events are skipped. The kind is compared
        // too, so a mouse and a touch with equal ids stay apart.
        if (m_PointerReleasePending || event.Id != m_PointerId || event.Kind != m_PointerKind) {
            continue;
        }
        const bool ends = event.Phase == PointerPhase::Cancel ||
                          (event.Phase == PointerPhase::Up && event.Button == PointerButton::Primary);
        if (event.Phase == PointerPhase::Move || ends) {
            m_PointerPosition = event.Position;
        }
        if (ends) {
            // Update looks at m_PointerHeld only after the whole loop, so clearing it here would
            // make a tap within one frame invisible.
            if (pressedThisFrame) {
                m_PointerReleasePending = true;
            } else {
                m_PointerHeld = false;
            }
        }
    }
}

glm::vec2 VirtualJoystick::KeyboardAmount(const InputState& input, bool& operated) {
    glm::vec2 sum(0.0f);
    operated = false;
    struct Direction {
        Key first;
        Key second;
        glm::vec2 amount;
    };
    // Each direction has a letter key and an arrow key; holding both counts once.
    static constexpr Direction Directions[] = {
        {Key::W, Key::Up, {0.0f, 1.0f}},
        {Key::S, Key::Down, {0.0f, -1.0f}},
        {Key::A, Key::Left, {-1.0f, 0.0f}},
        {Key::D, Key::Right, {1.0f, 0.0f}},
    };
    for (const Direction& direction : Directions) {
        if (IsKeyOperated(input, direction.first) || IsKeyOperated(input, direction.second)) {
            operated = true;
            sum += direction.amount;
        }
    }
    // W and D sum to (1, 1) and become about (0.71, 0.71), so diagonals are no faster. W and S sum
    // to zero, which must not be divided.
    const float length = glm::length(sum);
    return length > 0.0f ? sum / length : sum;
}

void VirtualJoystick::Update(const InputState& input, glm::vec2 screenSize) {
    // Has to be read before m_Source is overwritten below.
    const bool wasExecuting = IsExecuting();
    m_Radius = std::max(m_Settings.RadiusFraction, 0.0f) * std::min(screenSize.x, screenSize.y);

    TrackPointer(input, screenSize);

    bool keysOperated = false;
    const glm::vec2 keyAmount = KeyboardAmount(input, keysOperated);
    const glm::vec2 stick = input.GamepadStick();

    if (m_PointerHeld) {
        m_Source = JoystickSource::Pointer;
        glm::vec2 deflection(0.0f);
        if (m_Radius > 0.0f) {
            const glm::vec2 offset = m_PointerPosition - m_Centre;
            // Screen y grows downwards; the amount's y points up.
            deflection = ClampLength(glm::vec2(offset.x, -offset.y) / m_Radius, 1.0f);
        }
        // Built from the deflection before the dead zone, so the knob still follows small
        // movements. With radius 100, a pointer 200 right of the centre puts the knob 100 right.
        m_Knob = m_Centre + glm::vec2(deflection.x, -deflection.y) * m_Radius;
        m_Amount = glm::length(deflection) < m_Settings.DeadZone ? glm::vec2(0.0f) : deflection;
    } else {
        m_Knob = m_Centre;
        // Tests the keys rather than their amount, so opposite keys that cancel out still keep the
        // stick from taking over.
        if (keysOperated) {
            m_Source = JoystickSource::Keyboard;
            m_Amount = keyAmount;
        } else if (stick != glm::vec2(0.0f)) {
            m_Source = JoystickSource::Gamepad;
            m_Amount = ClampLength(stick, 1.0f);
        } else {
            m_Source = JoystickSource::None;
            m_Amount = glm::vec2(0.0f);
        }
    }

    m_WasReleased = wasExecuting && !IsExecuting();
    if (m_Amount != glm::vec2(0.0f)) {
        m_LastAmount = m_Amount;
    }
    // The first frame of a hold is reported even if its amount is zero or equals the last report.
    if (IsExecuting() && (!wasExecuting || m_Amount != m_LastReported)) {
        m_LastReported = m_Amount;
        if (m_AmountCallback) {
            m_AmountCallback(*this, m_Amount);
        }
    }
}

}  // namespace engine
