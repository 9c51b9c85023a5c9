/*
 * Drains SDL's event queue into an InputState and plays haptic pulses as controller rumble. Pump
 * passes each event to Translate, which converts SDL's codes and coordinates and calls the
 * matching On* method; codes without a counterpart are dropped. Open controllers are kept in
 * connection order, and only the first one steers and rumbles; when it goes, the next takes its
 * place. Pump belongs after InputState::BeginFrame, which would otherwise clear what was just fed.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/InputState.h"
#include "engine/input/RumblePulse.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Scancodes name physical positions, not the letters printed on them, which is what Key promises.
// Keys the game does not read give nothing.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// SDL names the face buttons by their Xbox labels; here they become positions. Buttons not listed,
// such as the guide button and the stick clicks, give nothing.
std::optional<GamepadButton> ButtonFromSdl(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// Extra mouse buttons give nothing, so Translate ignores them on both press and release.
std::optional<PointerButton> PointerButtonFromSdl(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Primary;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Secondary;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

// The clamp matters only at the negative end, where -32768 / 32767 is slightly below -1.
float AxisToUnit(Sint16 value) {
    // SDL's range is -32768..32767; both ends map to full deflection.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Failure is not fatal: Pump still delivers mouse, touch, keyboard and window events.
        spdlog::warn("Game controllers are unavailable: {}", SDL_GetError());
        return;
    }
    m_SubsystemStarted = true;
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem is still running. The subsystem is quit only if
    // this object started it, because SDL counts starts and quits, and an extra quit would take
    // away another user's start.
    for (SDL_GameController* controller : m_Controllers) {
        SDL_GameControllerClose(controller);
    }
    if (m_SubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Empties the queue in one go, so several events for the same key or pointer can land in one
// frame; InputState keeps pointer and window events in their order.
void SdlInput::Pump(InputState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, state);
    }
}

// SDL gives touch positions as shares of the window, normally 0 to 1. In a window of 1280 by 720,
// a finger at (0.5, 0.25) becomes (640, 180).
glm::vec2 SdlInput::TouchToWindow(const SDL_TouchFingerEvent& finger) const {
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (window == nullptr) {
        // An event may name no known window; the focused one is used instead. With neither, the
        // size stays 0 and the touch lands at (0, 0).
        window = SDL_GetKeyboardFocus();
    }
    int width = 0;
    int height = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

void SdlInput::Translate(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;  // the finger events already reported it
            }
            const std::optional<PointerButton> button = PointerButtonFromSdl(event.button.button);
            if (!button) {
                break;
            }
            const glm::vec2 position(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                state.OnPointerDown(MousePointerId, position, *button, PointerKind::Mouse);
            } else {
                state.OnPointerUp(MousePointerId, position, *button, PointerKind::Mouse);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Sent whether or not a button is held, since InputState also tracks the hovering
                // mouse.
                state.OnPointerMove(MousePointerId,
                                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                    PointerKind::Mouse);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;  // the mouse events already reported it
            }
            const glm::vec2 position = TouchToWindow(event.tfinger);
            const PointerId id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                // Touches have no buttons. Down and Up must pass the same one, because InputState
                // matches a release by id, kind and button.
                state.OnPointerDown(id, position, PointerButton::Primary, PointerKind::Touch);
            } else if (event.type == SDL_FINGERMOTION) {
                state.OnPointerMove(id, position, PointerKind::Touch);
            } else {
                state.OnPointerUp(id, position, PointerButton::Primary, PointerKind::Touch);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode)) {
                if (event.type == SDL_KEYUP) {
                    state.OnKeyUp(*key);
                } else if (event.key.repeat == 0) {
                    // InputState already ignores a key it holds, but focus loss clears its held
                    // keys. Without the repeat check, a key still down when focus returns could
                    // count as a fresh press through auto-repeat.
                    state.OnKeyDown(*key);
                }
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL uses "which" in two ways: here it is a device index, valid only for opening,
            // while in the removal event below it is the instance id that stays with the
            // controller while it is connected.
            OpenController(event.cdevice.which, state);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which, state);
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Axis and button events keep the controller's instance id in different members of the
            // event union, so the type decides which one to read.
            const SDL_JoystickID which =
                event.type == SDL_CONTROLLERAXISMOTION ? event.caxis.which : event.cbutton.which;
            if (m_Controllers.empty() ||
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Controllers.front())) != which) {
                break;  // only the first controller steers
            }
            if (event.type == SDL_CONTROLLERAXISMOTION) {
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                    event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    // An axis event carries one axis only, so both are read afresh from the
                    // controller to give InputState a whole vector.
                    RefreshStick(state);
                }
            } else if (const std::optional<GamepadButton> button = ButtonFromSdl(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    state.OnGamepadButtonDown(*button);
                } else {
                    state.OnGamepadButtonUp(*button);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    state.OnWindowEvent({WindowEventType::FocusLost, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    state.OnWindowEvent({WindowEventType::FocusGained, {}});
                    break;
                // SDL sends this for every change of size, also one made by the program itself,
                // whereas SDL_WINDOWEVENT_RESIZED leaves those out. The data fields are the new
                // width and height.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    state.OnWindowEvent({WindowEventType::Resized, {event.window.data1, event.window.data2}});
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    state.OnWindowEvent({WindowEventType::CloseRequested, {}});
                    break;
                default:
                    break;
            }
            break;
        // An app sent to the background is treated as having lost focus, so fingers and keys don't
        // stay down while it is away. Where SDL also reports the window's own focus loss, the
        // second event releases nothing more.
        case SDL_APP_DIDENTERBACKGROUND:
            state.OnWindowEvent({WindowEventType::FocusLost, {}});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            state.OnWindowEvent({WindowEventType::FocusGained, {}});
            break;
        // Closing the last window usually brings both a window close and SDL_QUIT. The flag in
        // InputState is simply set twice, but its list of window events then holds two entries.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            state.OnWindowEvent({WindowEventType::CloseRequested, {}});
            break;
        default:
            break;
    }
}

void SdlInput::OpenController(int deviceIndex, InputState& state) {
    // The device index can change as controllers come and go, so open controllers are recognised
    // by instance id.
    const SDL_JoystickID instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* controller : m_Controllers) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instanceId) {
            return;  // already open (SDL reports start-up controllers once more after init)
        }
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        spdlog::warn("Could not open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    spdlog::info("Game controller connected: {}", name != nullptr ? name : "unnamed");
    // Added at the back, so a controller plugged in later does not take over from the one in use.
    m_Controllers.push_back(controller);
    state.OnGamepadConnected(true);
    // SDL sends axis events only on change, so a stick already tilted would read as centred until
    // it moved. A later controller must not do this: RefreshStick reads the first one.
    if (m_Controllers.size() == 1) {
        RefreshStick(state);
    }
}

void SdlInput::CloseController(SDL_JoystickID instanceId, InputState& state) {
    // The removed device may be one that was never opened, for instance because opening failed;
    // then there is nothing to close.
    auto match = std::find_if(m_Controllers.begin(), m_Controllers.end(), [instanceId](auto* controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instanceId;
    });
    if (match == m_Controllers.end()) {
        return;
    }
    // Worked out before the erase, which invalidates the iterator.
    const bool wasFirst = match == m_Controllers.begin();
    SDL_GameControllerClose(*match);
    m_Controllers.erase(match);
    spdlog::info("Game controller disconnected");
    // Losing a spare controller changes nothing for the game: the first one still steers, and its
    // held buttons must stay held.
    if (!wasFirst) {
        return;
    }
    // The next controller takes over from a clean slate: the old one's held buttons are released.
    state.OnGamepadConnected(false);
    if (!m_Controllers.empty()) {
        // Has to follow the disconnect, which centres the stick; the refresh then puts in the new
        // controller's real position. Buttons already down on the new controller are not read, so
        // they count only from their next press.
        state.OnGamepadConnected(true);
        RefreshStick(state);
    }
}

void SdlInput::RefreshStick(InputState& state) {
    // Needs at least one open controller; each caller makes sure of that first.
    SDL_GameController* controller = m_Controllers.front();
    // SDL's y axis grows downwards; ours points up, like the on-screen joystick's.
    state.OnGamepadStick({AxisToUnit(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                          -AxisToUnit(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))});
}

// Drives both motors equally. SDL replaces a rumble still running with the new one, so pulses
// don't add up.
void SdlInput::Rumble(float strength, std::uint32_t durationMs) {
    if (m_Controllers.empty()) {
        return;
    }
    // Limits the strength to 0..1 before the conversion, since a value outside Uint16's range
    // could not be converted. NaN fails the comparison and gives 0; 0.5 gives 32767.
    const float clamped = strength > 0.0f ? std::min(strength, 1.0f) : 0.0f;
    const auto intensity = static_cast<Uint16>(clamped * 65535.0f);
    // Returns -1 on controllers without rumble, which is fine: haptics are a nicety.
    SDL_GameControllerRumble(m_Controllers.front(), intensity, intensity, durationMs);
}

// A HeavyImpact, for example, is 0.9 for 110 ms, so both motors get 58981 of 65535.
void SdlInput::Pulse(HapticType type) {
    if (m_Controllers.empty()) {
        spdlog::debug("Haptic pulse {} (no controller to rumble)", HapticTypeName(type));
        return;
    }
    const RumblePulse pulse = RumbleFor(type);
    Rumble(pulse.strength, pulse.durationMs);
}

}  // namespace engine
