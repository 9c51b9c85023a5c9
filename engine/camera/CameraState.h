#pragma once

#include "engine/camera/LayerMask.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// What a camera sees from: the pose and lens the renderer draws with. World space; the camera looks
/// along its rotation's +Z with +Y up.
struct CameraState {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float FieldOfView = 60.0f;     ///< vertical, degrees
    float NearClipPlane = 0.3f;    ///< world units
    float FarClipPlane = 1000.0f;  ///< world units
    LayerMask CullingMask;         ///< layers drawn; every layer by default
};

/// The state `weight` (0..1, clamped) of the way from `from` to `to`: position and lens interpolated
/// linearly, rotation along the shorter arc. The culling mask is `to`'s.
CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float weight);

}  // namespace engine
