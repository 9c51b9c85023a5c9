#pragma once

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup;

/// What the canvas groups on an object and above it add up to.
struct CanvasGroupState {
    float alpha = 1.0f;          ///< product of the groups' alphas
    bool interactable = true;    ///< no group says otherwise
    bool blocksRaycasts = true;  ///< no group says otherwise

    /// This state combined with a group one level further down (or replaced by it, if it ignores its
    /// parents). A disabled group changes nothing.
    CanvasGroupState With(const CanvasGroup& group) const;

    /// The state at `object`: every enabled group on it and on its ancestors.
    static CanvasGroupState At(const GameObject& object);
};

}  // namespace engine::ui
