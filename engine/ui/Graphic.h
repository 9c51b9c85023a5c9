#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiQuad.h"

#include <glm/vec4.hpp>

#include <optional>

namespace engine::ui {

class Canvas;
class IUiPainter;
class RectTransform;

/// Where and how one graphic is drawn this time, as the toolkit's drawing pass works it out.
struct UiPaintContext {
    UiQuad quad;               ///< the graphic's rect in screen pixels
    float alpha = 1.0f;        ///< the canvas groups' alpha at the graphic
    std::optional<Rect> clip;  ///< screen-pixel clip of the rect masks above, if any
    float pixelScale = 1.0f;   ///< screen pixels per canvas unit at the graphic
};

/// Something a canvas draws: a colour, a raycast-target flag, and the painting. It needs a
/// RectTransform on its object; without one it is neither drawn nor hit. A disabled graphic is
/// neither drawn nor hit either. One graphic per object.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    /// Straight-alpha RGBA, 0..1; defaults to opaque white.
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }

    /// Whether pointers can hit it (its alpha does not matter); defaults to true.
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    /// The RectTransform on the same object, or null.
    RectTransform* GetRectTransform() const;

    /// The canvas it draws with: the nearest one on its object or above, or null.
    Canvas* GetCanvas() const;

    /// Hands the graphic to the painter at the place the context gives.
    virtual void Paint(IUiPainter& painter, const UiPaintContext& context) const = 0;

protected:
    Graphic() = default;

private:
    glm::vec4 m_Color{1.0f};
    bool m_RaycastTarget = true;
};

}  // namespace engine::ui
