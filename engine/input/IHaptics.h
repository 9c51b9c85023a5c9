#pragma once

#include "engine/feedback/HapticType.h"

namespace engine {

/// The device's haptics: a game controller's rumble on the desktop, the phone's vibrator on a
/// phone. Calls come on the game thread; a device that cannot pulse just ignores them.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    /// Plays one pulse of `type`, with the strength and length the device gives that type.
    virtual void Pulse(HapticType type) = 0;
};

}  // namespace engine
