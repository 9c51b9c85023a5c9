#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// The on-screen joystick control and its login.
class JoystickComponent final : public framework::GameFrameworkComponent {
public:
    /// Resets the control between levels.
    void InitInput() {
        // TODO(rider): release a held joystick here once the control is logged in by the scene.
    }
};

}  // namespace tervane
