#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// The rider's virtual-camera rig and the main camera's culling mask.
class CinemachineComponent final : public framework::GameFrameworkComponent {
public:
    /// Back to the mask the main camera started with (every change of scene).
    void ResetCameraCullingMask() {
        // TODO(cameras): restore the main camera's mask once the camera rig is in.
    }
};

}  // namespace tervane
