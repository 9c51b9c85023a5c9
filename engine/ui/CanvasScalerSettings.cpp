/*
 * Reads the scaler's fields over their defaults, mapping the mode from its layout name to the
 * enum.
 */
#include "engine/ui/CanvasScalerSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

CanvasScalerSettings CanvasScalerSettings::FromJson(const UiJsonNode& node) {
    CanvasScalerSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    node.RejectUnknownFields({"scaleMode", "referenceResolution", "matchWidthOrHeight", "scaleFactor"});
    node.ReadEnum("scaleMode", settings.scaleMode,
                  {{"constantPixelSize", CanvasScaleMode::ConstantPixelSize},
                   {"scaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    // The lower bound of 1 here, like 0.001 for the factor below, keeps layout values positive, as
    // the scaler replaces a result from non-positive ones with 1.
    node.Read("referenceResolution", settings.referenceResolution, 1.0f);
    node.Read("matchWidthOrHeight", settings.matchWidthOrHeight, 0.0f, 1.0f);
    node.Read("scaleFactor", settings.scaleFactor, 0.001f);
    return settings;
}

}  // namespace engine::ui
