/*
 * Reads a group's fields over their defaults. A new field needs its key in the RejectUnknownFields
 * list as well as its own Read, or layouts using it are reported.
 */
#include "engine/ui/CanvasGroupSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

CanvasGroupSettings CanvasGroupSettings::FromJson(const UiJsonNode& node) {
    CanvasGroupSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    node.RejectUnknownFields({"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"});
    node.Read("alpha", settings.alpha, 0.0f, 1.0f);
    node.Read("interactable", settings.interactable);
    node.Read("blocksRaycasts", settings.blocksRaycasts);
    node.Read("ignoreParentGroups", settings.ignoreParentGroups);
    return settings;
}

}  // namespace engine::ui
