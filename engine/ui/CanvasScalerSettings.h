#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

class UiJsonNode;

/// How a root canvas turns the screen size into its scale.
enum class CanvasScaleMode {
    ConstantPixelSize,    ///< a fixed scale factor
    ScaleWithScreenSize,  ///< scaled to fit the reference resolution
};

/// A canvas scaler as a layout describes it.
struct CanvasScalerSettings {
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{720.0f, 1280.0f};  ///< the screen the layouts are drawn for, pixels
    float matchWidthOrHeight = 0.5f;  ///< 0 follows the width, 1 the height, between blends them
    float scaleFactor = 1.0f;         ///< screen pixels per canvas unit for ConstantPixelSize

    /// Reads a layout's "canvasScaler" object; bad fields are reported and keep their defaults.
    static CanvasScalerSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
