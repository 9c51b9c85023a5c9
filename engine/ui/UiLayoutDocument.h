#pragma once

#include "engine/ui/UiLayoutElement.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

// A UI layout asset ("tervane-layout", version 1) is a JSON document describing one tree of UI
// elements, typically a form:
//
//   {
//     "format": "tervane-layout",
//     "version": 1,
//     "root": ELEMENT
//   }
//
// ELEMENT is an object; only "name" is required, and every other field has the default shown:
//
//   "name": "StartButton"        object name; non-empty, no '/'; paths below are built from names
//   "active": true               the object's own active flag
//   "rect": {                    rect transform, canvas units
//     "anchorMin": [0.5, 0.5],   each 0..1, not above or right of anchorMax
//     "anchorMax": [0.5, 0.5],
//     "pivot": [0.5, 0.5],
//     "anchoredPosition": [0, 0],
//     "sizeDelta": [100, 100],
//     "scale": [1, 1, 1],
//     "rotation": 0              degrees, counter-clockwise
//   }
//   "canvas": { "overrideSorting": false, "sortingOrder": 0 }
//   "canvasScaler": {            only beside "canvas" (used on root canvases)
//     "scaleMode": "scaleWithScreenSize",     or "constantPixelSize"
//     "referenceResolution": [720, 1280],
//     "matchWidthOrHeight": 0.5,              0..1
//     "scaleFactor": 1                        for constantPixelSize
//   }
//   "graphicRaycaster": {}       only beside "canvas": its graphics take pointer input
//   "canvasGroup": { "alpha": 1, "interactable": true, "blocksRaycasts": true, "ignoreParentGroups": false }
//   "rectMask": {}               clips this element and everything below to its rect
//   "image": {                   either "image" or "text", not both
//     "sprite": "Atlas/Name",    none: a plain coloured rect
//     "color": "#FFFFFFFF",      "#RRGGBB" or "#RRGGBBAA"
//     "type": "simple",          "simple", "sliced" or "filled"
//     "fillMethod": "radial360", "horizontal", "vertical" or "radial360"
//     "fillOrigin": 0,           0..1 for horizontal (left, right) and vertical (bottom, top);
//                                0..3 for radial360 (bottom, right, top, left)
//     "fillClockwise": true,
//     "fillAmount": 1,           0..1
//     "sliceBorder": [l, b, r, t]  canvas units; absent: the sprite's own borders
//     "raycastTarget": true
//   }
//   "text": {
//     "text": "Menu.Start",      a localisation key; rich-text tags allowed
//     "fontSize": 28, "color": "#323232", "alignment": "upperLeft" (upper/middle/lower + Left/Center/Right),
//     "bold": false, "richText": true, "wrap": true, "raycastTarget": true
//   }
//   "slider": { "value": 0, "direction": "leftToRight", "fillRect": "Fill Area/Fill", "handleRect": "" }
//                                directions: leftToRight, rightToLeft, bottomToTop, topToBottom; the
//                                rects are paths of elements below the slider ("" = none)
//   "button": { "interactable": true }
//   "components": ["CommonButton"]   game component types added by name (see Instantiate)
//   "bindings": { "onClick": "OnStartButtonClick" }   event name -> form operation name; the form
//                                code connects them (see GetBindings)
//   "children": [ELEMENT, ...]   in drawing order
//
// Unknown fields, wrong types, out-of-range values and unknown names are errors. Every error names the
// asset, the line and the field path, e.g.
//   MenuMainForm.json:14: root.children[2].image.fillAmount: 1.5 is outside 0..1
// and parsing goes on to report the rest; a document with any error is refused as a whole.
namespace engine::ui {

/// A binding of a layout event to a form operation, as the layout names it.
struct UiLayoutBinding {
    std::string path;       ///< of the element below the layout's root ("" = the root itself)
    std::string event;      ///< e.g. "onClick"
    std::string operation;  ///< e.g. "OnStartButtonClick"

    bool operator==(const UiLayoutBinding&) const = default;
};

/// A binding resolved to the object built for it.
struct UiBoundEvent {
    GameObject* object = nullptr;  ///< valid while that object lives
    UiLayoutBinding binding;
};

/// Adds a game-defined component (one the toolkit does not know) to a freshly built object.
using UiComponentFactory = std::function<void(GameObject&)>;

/// Game component factories by the type names that layouts use in "components".
using UiComponentFactories = std::map<std::string, UiComponentFactory, std::less<>>;

/// What Instantiate built.
struct UiLayoutInstance {
    GameObject* root = nullptr;          ///< the layout's root object
    std::vector<UiBoundEvent> bindings;  ///< every binding, depth-first
    std::vector<std::string> errors;     ///< component types that no factory knew (also logged)
};

struct UiLayoutParseResult;

/// A parsed layout asset: a tree of elements that can be built into the scene graph any number of times.
class UiLayoutDocument {
public:
    /// A document over an element tree that is already checked (Parse makes these).
    UiLayoutDocument(std::string assetName, UiLayoutElement root);

    /// Reads a layout; `assetName` is used in the error messages.
    static UiLayoutParseResult Parse(std::string_view text, std::string_view assetName);

    /// The name given to Parse.
    const std::string& GetAssetName() const { return m_AssetName; }
    /// The root element.
    const UiLayoutElement& GetRoot() const { return m_Root; }

    /// Every binding, depth-first in hierarchy order.
    std::vector<UiLayoutBinding> GetBindings() const;

    /// Builds the element tree under `parent` (or as a root of the world's active scene). The tree is
    /// built inactive and switched on at the end, so behaviours wake up only once everything, game
    /// components and slider references included, is in place. Unknown game component types are
    /// reported and skipped.
    UiLayoutInstance Instantiate(World& world, Transform* parent,
                                 const UiComponentFactories& components = {}) const;

private:
    std::string m_AssetName;
    UiLayoutElement m_Root;
};

/// The outcome of UiLayoutDocument::Parse: a document, or no document and the errors (also logged).
struct UiLayoutParseResult {
    std::optional<UiLayoutDocument> document;
    std::vector<std::string> errors;
};

}  // namespace engine::ui
