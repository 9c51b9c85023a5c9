/*
 * Overwrites defaults with what the layout gives, so a node that is not an object leaves the
 * button interactable.
 */
#include "engine/ui/ButtonSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

ButtonSettings ButtonSettings::FromJson(const UiJsonNode& node) {
    ButtonSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    node.RejectUnknownFields({"interactable"});
    node.Read("interactable", settings.interactable);
    return settings;
}

}  // namespace engine::ui
