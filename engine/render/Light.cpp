/*
 * Keeps a copy of the light's settings with the intensity held to 0..8, and asks the object's
 * transform for the direction at each call.
 */
#include "engine/render/Light.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

Light::Light(const LightSettings& settings) {
    Apply(settings);
}

void Light::Apply(const LightSettings& settings) {
    m_Settings = settings;
    m_Settings.intensity = std::clamp(m_Settings.intensity, 0.0f, 8.0f);
    SetEnabled(settings.enabled);
}

void Light::SetIntensity(float intensity) {
    m_Settings.intensity = std::clamp(intensity, 0.0f, 8.0f);
}

glm::vec3 Light::GetDirection() const {
    const Transform* transform = GetTransform();
    // Without a transform the light shines along +Z.
    return transform ? transform->Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace engine
