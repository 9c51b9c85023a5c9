#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace engine {

/// What a camera does with the picture before drawing.
enum class CameraClearFlags {
    Skybox,      ///< clear depth and draw the sky gradient of the render settings
    SolidColor,  ///< clear to the background colour
    Depth,       ///< clear depth only: draw over what earlier cameras drew
    Nothing,     ///< clear nothing
};

/// A Camera as an asset describes it; the defaults suit a portrait phone view.
struct CameraSettings {
    float fieldOfView = 60.0f;     ///< vertical, degrees, 1..179
    float nearClipPlane = 0.3f;    ///< world units, > 0
    float farClipPlane = 1000.0f;  ///< world units, > near
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};  ///< for SolidColor
    std::uint32_t cullingMask = 0xFFFFFFFFu;                  ///< bit n set: objects on layer n are drawn
    float depth = 0.0f;                                       ///< cameras draw in increasing depth
    bool enabled = true;
};

/// Reads the settings; `out` is changed only on success. The message in `error` names the bad field.
/// "clearFlags" is one of "Skybox", "SolidColor", "Depth", "Nothing"; "cullingMask" a number or a
/// list of layers.
bool FromJson(const nlohmann::json& json, CameraSettings& out, std::string& error);

}  // namespace engine
