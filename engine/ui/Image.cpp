/*
 * Stores what an image shows and turns it into one painter call. Apply copies a settings block in,
 * and Paint combines those fields with the alpha, scale, quad and clip of the context without
 * changing the image.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Component.h"
#include "engine/ui/IUiPainter.h"

#include <glm/common.hpp>

namespace engine::ui {

Image::~Image() = default;

void Image::Apply(const ImageSettings& settings) {
    m_Sprite = settings.sprite;
    SetColor(settings.color);
    m_Type = settings.type;
    m_FillMethod = settings.fillMethod;
    m_FillOrigin = settings.fillOrigin;
    m_FillClockwise = settings.fillClockwise;
    // Goes through the setter so that the amount is clamped to 0..1 here too.
    SetFillAmount(settings.fillAmount);
    m_SliceBorder = settings.sliceBorder;
    SetRaycastTarget(settings.raycastTarget);
}

void Image::SetFillAmount(float amount) {
    m_FillAmount = glm::clamp(amount, 0.0f, 1.0f);
}

void Image::Paint(IUiPainter& painter, const UiPaintContext& context) const {
    UiImageDraw draw;
    draw.object = GetGameObject();
    draw.quad = context.quad;
    draw.color = GetColor();
    draw.color.a *= context.alpha;
    // The painter gets a pointer to this image's own member, not a copy, so it must not keep it
    // beyond the call.
    draw.sprite = m_Sprite.IsEmpty() ? nullptr : &m_Sprite;
    draw.type = m_Type;
    if (m_SliceBorder) {
        // Converts canvas units to screen pixels: a border of 10 at scale 2 becomes 20. Without an
        // override the field stays unset and the painter has pixelScale for the sprite's own
        // borders.
        draw.sliceBorder = *m_SliceBorder * context.pixelScale;
    }
    draw.fillMethod = m_FillMethod;
    draw.fillOrigin = m_FillOrigin;
    draw.fillClockwise = m_FillClockwise;
    draw.fillAmount = m_FillAmount;
    draw.clip = context.clip;
    draw.pixelScale = context.pixelScale;
    painter.DrawImage(draw);
}

}  // namespace engine::ui
