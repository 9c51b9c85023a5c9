#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Camera backgrounds for loading and play, and the level themes.
class ThemeComponent final : public framework::GameFrameworkComponent {
public:
    /// While a scene loads the main camera clears to black.
    void SetLoadingCameraClearFlags() {
        // TODO(renderer): set the main camera's clear colour once scenes are drawn.
    }
    /// During play the main camera clears to the sky.
    void SetGamingCameraClearFlags() {
        // TODO(renderer): as above, to the sky gradient.
    }
};

}  // namespace tervane
