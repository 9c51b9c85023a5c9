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

private:
    RenderSettings m_Settings;
};

}  // namespace engine
