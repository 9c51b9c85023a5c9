#pragma once

#include "engine/ui/UiSprite.h"

#include <glm/vec4.hpp>

#include <optional>

namespace engine::ui {

class UiJsonNode;

/// How an image fills its rect.
enum class ImageType {
    Simple,  ///< the sprite stretched over the rect
    Sliced,  ///< nine-slice: corners kept, edges and centre stretched
    Filled,  ///< only the part given by the fill method and amount
};

/// Which part of a filled image shows.
enum class FillMethod {
    Horizontal,  ///< a band from the left (origin 0) or the right (origin 1)
    Vertical,    ///< a band from the bottom (origin 0) or the top (origin 1)
    Radial360,   ///< a pie sweeping from the bottom (origin 0), right (1), top (2) or left (3)
};

/// An image as a layout describes it.
struct ImageSettings {
    UiSprite sprite;        ///< none draws a plain coloured rect
    glm::vec4 color{1.0f};  ///< straight-alpha RGBA, 0..1
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                    ///< meaning depends on the fill method (see FillMethod)
    bool fillClockwise = true;             ///< sweep direction of a radial fill
    float fillAmount = 1.0f;               ///< 0..1 share shown by a filled image
    std::optional<glm::vec4> sliceBorder;  ///< left, bottom, right, top in canvas units; none = the sprite's
    bool raycastTarget = true;             ///< whether the image can take pointer hits

    /// Reads a layout's "image" object; bad fields are reported and keep their defaults.
    static ImageSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
