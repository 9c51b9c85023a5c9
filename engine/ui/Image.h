#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageSettings.h"
#include "engine/ui/UiSprite.h"

#include <glm/vec4.hpp>

#include <optional>
#include <utility>

namespace engine::ui {

/// A sprite, a texture or a plain coloured rect, drawn whole, nine-sliced or partly filled.
class Image final : public Graphic {
public:
    ~Image() override;

    /// Sets every field.
    void Apply(const ImageSettings& settings);

    /// What it shows; defaults to none (a plain coloured rect).
    const UiSprite& GetSprite() const { return m_Sprite; }
    void SetSprite(UiSprite sprite) { m_Sprite = std::move(sprite); }

    /// Defaults to Simple.
    ImageType GetType() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }

    /// Defaults to Radial360.
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }

    /// Start of the fill (see FillMethod); defaults to 0.
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }

    /// Sweep direction of a radial fill; defaults to clockwise.
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

    /// The share shown by a filled image, 0..1; defaults to 1; clamped.
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);

    /// Nine-slice borders (left, bottom, right, top) in canvas units; none uses the sprite's own.
    const std::optional<glm::vec4>& GetSliceBorder() const { return m_SliceBorder; }
    void SetSliceBorder(std::optional<glm::vec4> border) { m_SliceBorder = border; }

    /// Hands the painter one draw call for this graphic.
    void Paint(IUiPainter& painter, const UiPaintContext& context) const override;

private:
    UiSprite m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1.0f;
    std::optional<glm::vec4> m_SliceBorder;
};

}  // namespace engine::ui
