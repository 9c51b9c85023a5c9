#pragma once

#include "engine/render/LightSettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A directional light (the sun) shining along its object's forward. The renderer lights the scene
/// with the brightest active-and-enabled one; the rest of the light comes from the ambient colour.
class Light final : public Behaviour {
public:
    explicit Light(const LightSettings& settings = {});

    /// Takes every setting, the enabled flag included.
    void Apply(const LightSettings& settings);
    const LightSettings& GetSettings() const { return m_Settings; }

    const glm::vec4& GetColor() const { return m_Settings.color; }
    void SetColor(const glm::vec4& color) { m_Settings.color = color; }

    /// Clamped to 0..8.
    float GetIntensity() const { return m_Settings.intensity; }
    void SetIntensity(float intensity);

    /// The unit direction the light travels in world space (the transform's forward).
    glm::vec3 GetDirection() const;

private:
    LightSettings m_Settings;
};

}  // namespace engine
