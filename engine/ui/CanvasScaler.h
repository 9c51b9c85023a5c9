#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/CanvasScalerSettings.h"

#include <glm/vec2.hpp>

namespace engine::ui {

/// Sits on a root canvas and decides how many screen pixels one canvas unit covers. With
/// ScaleWithScreenSize the factor blends the width and height ratios of the screen to the reference
/// resolution in log space (so 0.5 takes their geometric mean); the canvas then measures the screen
/// size divided by the factor.
class CanvasScaler final : public Component {
public:
    ~CanvasScaler() override;

    /// Sets every field (clamping the match to 0..1).
    void Apply(const CanvasScalerSettings& settings);

    /// Defaults to ScaleWithScreenSize.
    CanvasScaleMode GetScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_ScaleMode = mode; }

    /// The screen the layouts are drawn for, pixels; defaults to 720 x 1280.
    glm::vec2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { m_ReferenceResolution = resolution; }

    /// 0 follows the width, 1 the height; defaults to 0.5; clamped to 0..1.
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    /// The factor used by ConstantPixelSize; defaults to 1.
    float GetScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor) { m_ScaleFactor = factor; }

    /// Screen pixels per canvas unit for a screen of `screenPixels`; 1 when either size is not positive.
    float ComputeScaleFactor(glm::vec2 screenPixels) const;

private:
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 m_ReferenceResolution{720.0f, 1280.0f};
    float m_MatchWidthOrHeight = 0.5f;
    float m_ScaleFactor = 1.0f;
};

}  // namespace engine::ui
