#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// Loads the UI sprite atlas and serves its sprites by name.
class SpriteAtlasComponent final : public framework::GameFrameworkComponent {
public:
    /// Asks for the default atlas once.
    void PreloadDefaultSpriteAtlas() {
        // TODO(forms' look): load "SpriteAtlas_NormalUI" once the atlas asset and images exist.
    }
};

}  // namespace tervane
