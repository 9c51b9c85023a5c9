#pragma once

#include "engine/ui/ImageSettings.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextRun.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/UiQuad.h"
#include "engine/ui/UiSprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// One image to draw. Geometry is in screen pixels (origin top-left, y down).
struct UiImageDraw {
    const GameObject* object = nullptr;  ///< the element drawn, for diagnostics
    UiQuad quad;                         ///< where the image's rect lands
    glm::vec4 color{1.0f};               ///< straight-alpha RGBA with the canvas groups' alpha applied
    const UiSprite* sprite = nullptr;    ///< null or empty: a plain coloured quad
    ImageType type = ImageType::Simple;
    std::optional<glm::vec4> sliceBorder;  ///< left, bottom, right, top in pixels; none = the sprite's own
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;   ///< 0..1, for Filled only
    std::optional<Rect> clip;  ///< draw nothing outside it
    float pixelScale = 1.0f;   ///< screen pixels per canvas unit at the element (scales sprite borders)
};

/// One text to draw. Geometry is in screen pixels (origin top-left, y down).
struct UiTextDraw {
    const GameObject* object = nullptr;  ///< the element drawn, for diagnostics
    UiQuad quad;                         ///< the text's rect; lines are laid out inside it
    std::vector<TextRun> runs;           ///< sizes in pixels, colours with the groups' alpha applied
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;          ///< break lines at the quad's width
    std::optional<Rect> clip;  ///< draw nothing outside it
    float pixelScale = 1.0f;   ///< screen pixels per canvas unit at the element
};

/// Where the UI toolkit draws: the renderer's 2D layer implements it. Calls arrive in drawing order
/// (back to front) during UiRenderer::Draw; the references are valid for the call only.
class IUiPainter {
public:
    virtual ~IUiPainter() = default;

    /// Draws an image (a sprite, nine-slice, fill, or a plain coloured quad).
    virtual void DrawImage(const UiImageDraw& draw) = 0;

    /// Draws text runs inside a quad.
    virtual void DrawText(const UiTextDraw& draw) = 0;

    /// The size the runs take when laid out with lines broken at `maxWidth` (no breaking when it is not
    /// positive), in the units of the runs' sizes.
    virtual glm::vec2 MeasureText(const std::vector<TextRun>& runs, float maxWidth) const = 0;
};

}  // namespace engine::ui
