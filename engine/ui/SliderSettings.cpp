/*
 * Reads a slider's value, direction and element paths from a layout, keeping the paths as plain
 * strings for others to resolve.
 */
#include "engine/ui/SliderSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

SliderSettings SliderSettings::FromJson(const UiJsonNode& node) {
    SliderSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    // A member read below must also be listed here, or layouts that use it would be reported as
    // having an unknown field.
    node.RejectUnknownFields({"value", "direction", "fillRect", "handleRect"});
    node.Read("value", settings.value, 0.0f, 1.0f);
    node.ReadEnum("direction", settings.direction,
                  {{"leftToRight", SliderDirection::LeftToRight},
                   {"rightToLeft", SliderDirection::RightToLeft},
                   {"bottomToTop", SliderDirection::BottomToTop},
                   {"topToBottom", SliderDirection::TopToBottom}});
    node.Read("fillRect", settings.fillRect);
    node.Read("handleRect", settings.handleRect);
    return settings;
}

}  // namespace engine::ui
