#pragma once

#include "engine/input/IHaptics.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class InputState;

/// Translates SDL's events into an InputState: mouse, touch, keyboard, the first open game
/// controller's left stick and buttons, and window events. It opens controllers as SDL reports them
/// (including those present at start-up) and closes them when they go away.
///
/// Touches are scaled from SDL's 0..1 to window pixels, so mouse and touch positions agree. SDL's
/// own mouse-from-touch and touch-from-mouse copies are dropped so that each press counts once.
///
/// As the desktop's haptics it plays each pulse as a rumble of the first controller; without one,
/// pulses are only logged at debug level.
class SdlInput final : public IHaptics {
public:
    /// Starts SDL's game-controller subsystem (video must already be initialised for window events).
    SdlInput();
    /// Closes the open controllers and stops the subsystem again.
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Polls every pending SDL event and feeds `state`; call after `state.BeginFrame()`.
    void Pump(InputState& state);

    /// Feeds one event, for a platform loop that polls SDL itself and also needs the events.
    void Translate(const SDL_Event& event, InputState& state);

    /// Rumbles the first open controller at `strength` (0..1, clamped) for `durationMs`; does nothing
    /// without a controller or when it cannot rumble. A new call replaces a running rumble.
    void Rumble(float strength, std::uint32_t durationMs);

    /// One pulse as the first controller's rumble (RumbleFor gives its strength and length); logged
    /// at debug level when no controller is open.
    void Pulse(HapticType type) override;

    /// True while at least one controller is open.
    bool HasController() const { return !m_Controllers.empty(); }

private:
    void OpenController(int deviceIndex, InputState& state);
    void CloseController(SDL_JoystickID instanceId, InputState& state);
    // The stick of the first controller, read directly (after the first one changed).
    void RefreshStick(InputState& state);
    glm::vec2 TouchToWindow(const SDL_TouchFingerEvent& finger) const;

    bool m_SubsystemStarted = false;
    std::vector<SDL_GameController*> m_Controllers;  // owned; the first one drives the state
};

}  // namespace engine
