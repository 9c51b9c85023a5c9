#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace tervane {

/// Camera backgrounds for loading and play, and the level themes: theme 1 a bright sky fog, theme 2
/// a pale one, theme 3 the bright fog and a decorations entity at the base point.
class ThemeComponent final : public framework::GameFrameworkComponent {
public:
    /// While a scene loads the main camera clears to black.
    void SetLoadingCameraClearFlags();
    /// During play the main camera clears to the sky.
    void SetGamingCameraClearFlags();
    /// The theme of the current level from the level table.
    int GetCurrentTheme() const;
    /// Applies the current level's theme (any other value than 1, 2, 3 changes nothing).
    void SetTheme();
    void SetTheme1();
    void SetTheme2();
    void SetTheme3();
    void ShowDecorations();

    /// "#RRGGBB" as an opaque colour; nullopt for anything else.
    static std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

private:
    void SetFogColor(std::string_view htmlColor);
};

}  // namespace tervane
