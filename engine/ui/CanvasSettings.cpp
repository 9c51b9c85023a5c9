/*
 * Reads the two sorting fields over their defaults; the order has no bounds here, so a negative
 * one can place a canvas below those at 0.
 */
#include "engine/ui/CanvasSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

CanvasSettings CanvasSettings::FromJson(const UiJsonNode& node) {
    CanvasSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    node.RejectUnknownFields({"overrideSorting", "sortingOrder"});
    node.Read("overrideSorting", settings.overrideSorting);
    node.Read("sortingOrder", settings.sortingOrder);
    return settings;
}

}  // namespace engine::ui
