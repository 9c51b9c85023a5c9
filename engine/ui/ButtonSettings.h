#pragma once

namespace engine::ui {

class UiJsonNode;

/// A button as a layout describes it.
struct ButtonSettings {
    bool interactable = true;  ///< whether clicks fire

    /// Reads a layout's "button" object; bad fields are reported and keep their defaults.
    static ButtonSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
