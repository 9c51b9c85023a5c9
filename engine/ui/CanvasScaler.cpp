/*
 * Computes the scale factor that a canvas divides its screen size by, falling back to 1 for
 * unusable inputs.
 */
#include "engine/ui/CanvasScaler.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine::ui {

CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::Apply(const CanvasScalerSettings& settings) {
    m_ScaleMode = settings.scaleMode;
    m_ReferenceResolution = settings.referenceResolution;
    SetMatchWidthOrHeight(settings.matchWidthOrHeight);
    m_ScaleFactor = settings.scaleFactor;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = glm::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenPixels) const {
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    }
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || m_ReferenceResolution.x <= 0.0f ||
        m_ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenPixels.x / m_ReferenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / m_ReferenceResolution.y);
    // At 1440 x 1280 against 720 x 1280 the logs are 1 and 0, so a match of 0.5 gives about 1.41
    // where a plain average would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * m_MatchWidthOrHeight);
}

}  // namespace engine::ui
