#pragma once

#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

/// A scene's render settings (fog, ambient light, sky), carried by an object of the scene so that
/// the renderer takes them when the scene becomes the one drawn.
class SceneRenderSettings final : public Component {
public:
    explicit SceneRenderSettings(const RenderSettings& settings = {}) : m_Settings(settings) {}
    const RenderSettings& Settings() const { return m_Settings; }
    /// Changes the fog colour (a level's theme); the view takes it on the next frame.
    void SetFogColor(const glm::vec4& color) {
        m_Settings.fogColor = color;
        ++m_Revision;
    }
    /// Grows with every change, so that the view knows to take the settings again.
    unsigned Revision() const { return m_Revision; }

private:
    RenderSettings m_Settings;
    unsigned m_Revision = 0;
};

}  // namespace engine
