/*
 * Reads a text element's settings from a layout, starting from the struct's defaults and sending
 * each member through the node's typed reads, with an extra check for the font size.
 */
#include "engine/ui/TextSettings.h"

#include "engine/ui/UiJsonNode.h"

namespace engine::ui {

TextSettings TextSettings::FromJson(const UiJsonNode& node) {
    TextSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    node.RejectUnknownFields(
        {"text", "fontSize", "color", "alignment", "bold", "richText", "wrap", "raycastTarget"});
    node.Read("text", settings.text);
    node.Read("fontSize", settings.fontSize);
    // The read above carries no range, so the lower bound is enforced here. A size of 0 is
    // reported and replaced by 28, taken from a fresh TextSettings so that the default is written
    // only in the struct.
    if (settings.fontSize < 1) {
        node.MemberError("fontSize", "must be at least 1");
        settings.fontSize = TextSettings{}.fontSize;
    }
    node.ReadColor("color", settings.color);
    node.ReadEnum("alignment", settings.alignment,
                  {{"upperLeft", TextAlignment::UpperLeft},
                   {"upperCenter", TextAlignment::UpperCenter},
                   {"upperRight", TextAlignment::UpperRight},
                   {"middleLeft", TextAlignment::MiddleLeft},
                   {"middleCenter", TextAlignment::MiddleCenter},
                   {"middleRight", TextAlignment::MiddleRight},
                   {"lowerLeft", TextAlignment::LowerLeft},
                   {"lowerCenter", TextAlignment::LowerCenter},
                   {"lowerRight", TextAlignment::LowerRight}});
    node.Read("bold", settings.bold);
    node.Read("richText", settings.richText);
    node.Read("wrap", settings.wrap);
    node.Read("raycastTarget", settings.raycastTarget);
    return settings;
}

}  // namespace engine::ui
