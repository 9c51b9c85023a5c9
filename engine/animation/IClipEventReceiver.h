#pragma once

#include <string>

namespace engine {

/// Something that carries the named operations clip events call, such as a character's event
/// component with "ThrowOffEnemy" and "SetIdle". Registered on an AnimationPlayer.
class IClipEventReceiver {
public:
    virtual ~IClipEventReceiver() = default;

    /// Runs the operation called `function`; false when this receiver has none of that name.
    virtual bool OnClipEvent(const std::string& function) = 0;
};

}  // namespace engine
