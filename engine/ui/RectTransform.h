#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransformSettings.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <array>

namespace engine::ui {

/// The rectangle of a UI element, kept beside the object's Transform. The rect follows from the
/// parent's rect: the anchors pick a region of the parent (a point when min equals max), the size
/// delta grows it, the pivot is the point of the own rect that the anchored position places relative
/// to the anchors' reference point. The Transform's local position is that pivot point in the parent's
/// space, so tweens of the Transform move the element; a move through the Transform is taken into the
/// anchored position at the next layout query. Local scale and rotation come from the Transform.
///
/// Canvas space is the root canvas's: canvas units, origin at its bottom-left corner, y up. A root
/// canvas's rect is driven by the canvas (its size from the canvas scaler).
class RectTransform final : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    /// Sets every rect field and the Transform's local scale and rotation.
    void Apply(const RectTransformSettings& settings);

    /// Lower-left anchor as a fraction of the parent rect; defaults to (0.5, 0.5).
    glm::vec2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(glm::vec2 anchor);

    /// Upper-right anchor as a fraction of the parent rect; defaults to (0.5, 0.5).
    glm::vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(glm::vec2 anchor);

    /// The point of the own rect that the anchored position places, 0..1 per axis; defaults to the centre.
    glm::vec2 GetPivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 pivot);

    /// Pivot offset from the anchors' reference point, canvas units; defaults to zero.
    glm::vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    /// Size beyond the span of the anchors, canvas units; defaults to (100, 100).
    glm::vec2 GetSizeDelta() const;
    void SetSizeDelta(glm::vec2 size);

    /// Stretches over the parent: anchors (0, 0) to (1, 1), anchored position and size delta zero, and the
    /// local depth (z) zero.
    void StretchToParent();

    /// The own rect in local units, relative to the pivot (its x, y is the bottom-left corner).
    Rect GetRect() const;

    /// The rect's corners in canvas space, indexed like UiQuad (bottom-left, top-left, top-right,
    /// bottom-right of the local rect).
    std::array<glm::vec2, 4> GetWorldCorners() const;

    /// The smallest canvas-space rect holding the world corners.
    Rect GetWorldRect() const;

    /// From this element's local space into canvas space (z carried along); the Transform's world
    /// matrix when the element is under no canvas.
    glm::mat4 GetLocalToCanvasMatrix() const;

private:
    friend class UiDrawList;

    // Lays this rect out inside `parentRect` (the parent's own rect) and returns the own rect. Call it
    // on an element only after its ancestors are laid out.
    Rect UpdateLayout(const Rect& parentRect) const;

    // Lays out every rect from the root canvas (or the topmost rect above) down to this one.
    void Refresh() const;

    glm::vec2 AnchorReference(const Rect& parentRect) const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    // Layout queries may take a move made through the Transform into the anchored position, and a root
    // canvas drives its own size; hence mutable.
    mutable glm::vec2 m_AnchoredPosition{0.0f};
    mutable glm::vec2 m_SizeDelta{100.0f};
    mutable Rect m_Rect;
    // The local position this rect last gave the Transform; anything else there was set from outside.
    mutable glm::vec2 m_WrittenLocalPosition{0.0f};
};

}  // namespace engine::ui
