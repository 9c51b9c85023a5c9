#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace engine {

/// The body that keeps a virtual camera at a distance from its follow target: the camera sits at the
/// target's position minus the camera's own forward times `CameraDistance`, plus `Offset`, and
/// approaches that place with `Damping`.
struct FramingBodySettings {
    float CameraDistance = 10.0f;  ///< world units, 0 or more
    glm::vec3 Offset{0.0f};        ///< world units, in world axes
    /// Seconds to close 99 % of the way to the desired place, separately along the camera's right,
    /// up and forward axes; 0 follows rigidly.
    glm::vec3 Damping{1.0f};
};

/// A virtual camera as a prefab or scene asset describes it. The follow and look-at targets are
/// objects of the scene and are set in code.
struct VirtualCameraSettings {
    /// Breaks ties between cameras activated at the same moment; the higher wins.
    int Priority = 10;
    float FieldOfView = 60.0f;     ///< vertical, degrees, 1..179
    float NearClipPlane = 0.3f;    ///< world units, above 0
    float FarClipPlane = 1000.0f;  ///< world units, beyond the near plane
    /// Keeps the camera at a distance from the follow target; without it the camera stays where its
    /// transform puts it.
    std::optional<FramingBodySettings> FramingBody;
    /// Seconds to turn 99 % of the way towards the look-at target; 0 aims rigidly.
    float AimDamping = 0.0f;
    /// The camera behaviour's enabled flag.
    bool Enabled = true;

    /// Reads the JSON object's fields over `settings` ("priority", "fieldOfView", "nearClipPlane",
    /// "farClipPlane", "framingBody": {"cameraDistance", "offset", "damping"} or null, "aimDamping",
    /// "enabled"); absent fields keep their values. On an error returns false with `error` naming the
    /// field, and leaves `settings` as it was.
    static bool FromJson(const nlohmann::json& json, VirtualCameraSettings& settings, std::string& error);
};

}  // namespace engine
