#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

/// The look of the whole scene: ambient light, linear distance fog, the sky gradient that Skybox
/// cameras draw, and the blob shadows. Held by the renderer; the level themes set the fog colour.
struct RenderSettings {
    glm::vec4 ambientColor{0.45f, 0.47f, 0.52f, 1.0f};  ///< light that reaches every lit surface

    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;  ///< world units from the camera where fog begins
    float fogEndDistance = 300.0f;  ///< where it hides everything

    glm::vec4 skyTopColor{0.33f, 0.62f, 0.96f, 1.0f};     ///< straight up
    glm::vec4 skyHorizonColor{0.80f, 0.91f, 1.0f, 1.0f};  ///< at eye level
    glm::vec4 skyGroundColor{0.36f, 0.40f, 0.36f, 1.0f};  ///< below the horizon
    bool fogTintsSky =
        true;  ///< with fog on, the horizon takes the fog colour so the far ground melts into it

    float shadowStrength = 0.45f;     ///< opacity of a blob shadow right under its object, 0..1
    float shadowFadeHeight = 6.0f;    ///< height above the ground at which a blob shadow has faded out
    float shadowGroundHeight = 0.0f;  ///< y of the ground the blob shadows lie on
};

/// Reads the settings; `out` is changed only on success. The message in `error` names the bad field.
bool FromJson(const nlohmann::json& json, RenderSettings& out, std::string& error);

}  // namespace engine
