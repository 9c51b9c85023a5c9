#include "ui/AdaptationComponent.h"

#include <cmath>

namespace tervane {

float AdaptationComponent::ComputeFovFixedArgs(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) {
        return 1.0f;
    }
    if (height / width > 16.0f / 9.0f) {
        // Halfway values go to the even neighbour, as the default rounding mode does.
        const float scaledHeight = std::nearbyint(height * (m_ManualWidth / width));
        return scaledHeight / m_ManualHeight;
    }
    return 1.0f;
}

void AdaptationComponent::SetFovFixedArgs() {
    if (!m_SafeAreaSource) {
        m_FovFixedArgs = 1.0f;
        return;
    }
    const SafeArea area = m_SafeAreaSource();
    m_FovFixedArgs = ComputeFovFixedArgs(area.width, area.height);
}

}  // namespace tervane
