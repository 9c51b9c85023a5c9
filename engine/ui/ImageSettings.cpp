/*
 * Reads an image description from a layout's JSON node into ImageSettings. It starts from the
 * defaults, reads field by field and reports problems through the node, so the caller gets usable
 * settings even from a faulty layout.
 */
#include "engine/ui/ImageSettings.h"

#include "engine/ui/UiJsonNode.h"

#include <utility>

namespace engine::ui {

ImageSettings ImageSettings::FromJson(const UiJsonNode& node) {
    ImageSettings settings;
    if (!node.ExpectObject()) {
        return settings;
    }
    // Reading goes on after this check; the field list must be extended together with any new Read
    // below.
    node.RejectUnknownFields({"sprite", "color", "type", "fillMethod", "fillOrigin", "fillClockwise",
                              "fillAmount", "sliceBorder", "raycastTarget"});
    std::string spritePath;
    node.Read("sprite", spritePath);
    // A missing or empty path is not an error and leaves the sprite at its default, a plain
    // coloured rect.
    if (!spritePath.empty()) {
        if (auto sprite = UiSprite::FromPath(spritePath)) {
            settings.sprite = std::move(*sprite);
        } else {
            node.MemberError("sprite", "expected \"Atlas/Name\"");
        }
    }
    node.ReadColor("color", settings.color);
    node.ReadEnum(
        "type", settings.type,
        {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}});
    node.ReadEnum("fillMethod", settings.fillMethod,
                  {{"horizontal", FillMethod::Horizontal},
                   {"vertical", FillMethod::Vertical},
                   {"radial360", FillMethod::Radial360}});
    node.Read("fillOrigin", settings.fillOrigin);
    // The valid range depends on the fill method, so fillMethod has to be read before this point.
    // Radial360 allows 0..3, the others 0..1: origin 3 with "horizontal" is reported as "must be
    // 0..1 for this fill method" and reset to 0.
    const int origins = settings.fillMethod == FillMethod::Radial360 ? 4 : 2;
    if (settings.fillOrigin < 0 || settings.fillOrigin >= origins) {
        std::string message = "must be 0..";
        message.append(std::to_string(origins - 1)).append(" for this fill method");
        node.MemberError("fillOrigin", message);
        settings.fillOrigin = 0;
    }
    node.Read("fillClockwise", settings.fillClockwise);
    node.Read("fillAmount", settings.fillAmount, 0.0f, 1.0f);
    // The optional is set only when the field is present, so an explicit border of zeros overrides
    // the sprite's own while leaving the field out does not.
    if (node.Member("sliceBorder")) {
        glm::vec4 border(0.0f);
        node.Read("sliceBorder", border);
        settings.sliceBorder = border;
    }
    node.Read("raycastTarget", settings.raycastTarget);
    return settings;
}

}  // namespace engine::ui
