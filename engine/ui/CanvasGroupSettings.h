#pragma once

namespace engine::ui {

class UiJsonNode;

/// A canvas group as a layout describes it.
struct CanvasGroupSettings {
    float alpha = 1.0f;               ///< 0..1, multiplied into everything below
    bool interactable = true;         ///< false makes selectables below refuse input
    bool blocksRaycasts = true;       ///< false lets pointers pass through everything below
    bool ignoreParentGroups = false;  ///< true starts afresh instead of combining with groups above

    /// Reads a layout's "canvasGroup" object; bad fields are reported and keep their defaults.
    static CanvasGroupSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
