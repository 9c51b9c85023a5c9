#pragma once

namespace engine::ui {

class UiJsonNode;

/// A canvas as a layout describes it.
struct CanvasSettings {
    bool overrideSorting = false;  ///< a nested canvas sorts by its own order instead of its parent's
    int sortingOrder = 0;          ///< higher draws later (on top); used by root and overriding canvases

    /// Reads a layout's "canvas" object; bad fields are reported and keep their defaults.
    static CanvasSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
