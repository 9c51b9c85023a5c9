#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasSettings.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// A screen-space overlay surface for the UI elements below it. A root canvas (one with no canvas above
/// it) covers the screen: its canvas scaler, if it has one, turns the screen size into a scale factor
/// and a canvas size in canvas units. A nested canvas draws with its parent unless it overrides the
/// sorting, in which case it draws at its own sorting order among all canvases. A disabled canvas
/// hides everything below it.
class Canvas final : public Behaviour {
public:
    ~Canvas() override;

    /// Sets the sorting fields.
    void Apply(const CanvasSettings& settings);

    /// Whether a nested canvas uses its own sorting order; defaults to false. Root canvases always do.
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_OverrideSorting = overrideSorting; }

    /// The canvas's own sorting order; defaults to 0. Kept but unused while a nested canvas does not
    /// override sorting.
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    /// True when no ancestor carries a canvas (whatever its state).
    bool IsRootCanvas() const;

    /// The nearest canvas above this one, or null for a root canvas.
    Canvas* GetParentCanvas() const;

    /// The root canvas this one lies under (itself for a root canvas).
    const Canvas* GetRootCanvas() const;
    Canvas* GetRootCanvas();

    /// The order this canvas draws at: its own for a root or overriding canvas, else its parent's.
    int GetEffectiveSortingOrder() const;

    /// Screen pixels per canvas unit: the root canvas's scaler result (1 without a scaler).
    float GetScaleFactor() const;

    /// The root canvas's size in canvas units (screen size divided by the scale factor).
    glm::vec2 GetCanvasSize() const;

    /// The screen size, in pixels, last given to the root canvas; zero until then.
    glm::vec2 GetScreenSize() const;

    /// Gives a root canvas the screen size: recomputes the scale factor and the canvas size, and puts
    /// the canvas's Transform at the canvas centre so that world positions below it are canvas
    /// positions. Ignored (with a warning) on a nested canvas.
    void SetScreenSize(glm::vec2 screenPixels);

    /// Appends every canvas on `root` and below it, inactive ones included, `root`'s own first, in
    /// hierarchy order: what a form needs to move its canvases to a new depth together.
    static void CollectCanvases(const GameObject& root, std::vector<Canvas*>& out);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    float m_ScaleFactor = 1.0f;
    glm::vec2 m_CanvasSize{0.0f};
    glm::vec2 m_ScreenSize{0.0f};
};

}  // namespace engine::ui
