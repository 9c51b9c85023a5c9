/*
 * Fills a rect's settings from a layout's JSON, starting from the struct's defaults and passing
 * each member through the node's own reads.
 */
#include "engine/ui/RectTransformSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

RectTransformSettings RectTransformSettings::FromJson(const UiJsonNode& node) {
    RectTransformSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    node.RejectUnknownFields(
        {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "scale", "rotation"});
    node.Read("anchorMin", settings.anchorMin, 0.0f, 1.0f);
    node.Read("anchorMax", settings.anchorMax, 0.0f, 1.0f);
    node.Read("pivot", settings.pivot);
    node.Read("anchoredPosition", settings.anchoredPosition);
    node.Read("sizeDelta", settings.sizeDelta);
    node.Read("scale", settings.localScale);
    node.Read("rotation", settings.rotation);
    // Compared only after both reads, because either side may still hold its 0.5 default: an
    // anchorMin of 0.7 on x fails against an anchorMax left at 0.5.
    if (settings.anchorMin.x > settings.anchorMax.x || settings.anchorMin.y > settings.anchorMax.y) {
        node.MemberError("anchorMax", "must not lie below or left of anchorMin");
    }
    return settings;
}

}  // namespace engine::ui
