#pragma once

#include "engine/ui/ButtonSettings.h"
#include "engine/ui/CanvasGroupSettings.h"
#include "engine/ui/CanvasScalerSettings.h"
#include "engine/ui/CanvasSettings.h"
#include "engine/ui/ImageSettings.h"
#include "engine/ui/RectTransformSettings.h"
#include "engine/ui/SliderSettings.h"
#include "engine/ui/TextSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {

class UiJsonNode;

/// One element of a layout: an object with a rect and the UI components it carries, and its children.
struct UiLayoutElement {
    std::string name;    ///< required; no '/'
    bool active = true;  ///< the object's own active flag
    RectTransformSettings rect;
    std::optional<CanvasSettings> canvas;
    std::optional<CanvasScalerSettings> canvasScaler;  ///< only beside a canvas
    bool graphicRaycaster = false;                     ///< only beside a canvas
    std::optional<CanvasGroupSettings> canvasGroup;
    bool rectMask = false;
    std::optional<ImageSettings> image;  ///< at most one of image and text
    std::optional<TextSettings> text;
    std::optional<SliderSettings> slider;
    std::optional<ButtonSettings> button;
    std::vector<std::string> components;                        ///< game component types to add, by name
    std::vector<std::pair<std::string, std::string>> bindings;  ///< (event, operation) in event-name order
    std::vector<UiLayoutElement> children;

    /// Reads an element object and, recursively, its children; problems are reported.
    static UiLayoutElement FromJson(const UiJsonNode& node);

    /// The element at a "/"-separated path of child names below this one ("" is itself); where
    /// siblings share a name the first whose subtree resolves the rest wins, as Transform::Find does.
    const UiLayoutElement* Find(std::string_view path) const;
};

}  // namespace engine::ui
