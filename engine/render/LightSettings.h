#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

/// A directional Light as an asset describes it; it shines along its object's forward.
struct LightSettings {
    glm::vec4 color{1.0f, 0.957f, 0.839f, 1.0f};  ///< a warm white sun; alpha unused
    float intensity = 1.0f;                       ///< multiplies the colour, 0..8
    bool enabled = true;
};

/// Reads the settings; `out` is changed only on success. The message in `error` names the bad field.
bool FromJson(const nlohmann::json& json, LightSettings& out, std::string& error);

}  // namespace engine
