/*
 * Mixes two camera states field by field, starting from a copy of `to`, so whatever is not
 * interpolated comes from `to` even at weight 0.
 */
#include "engine/camera/CameraState.h"

#include "engine/math/Math.h"

namespace engine {

CameraState BlendCameraStates(const CameraState& from, const CameraState& to, float weight) {
    CameraState blended = to;
    blended.Position = math::Lerp(from.Position, to.Position, weight);
    blended.Rotation = math::Slerp(from.Rotation, to.Rotation, weight);
    // From 60 to 40 degrees, a weight of 0.25 gives 55.
    blended.FieldOfView = math::Lerp(from.FieldOfView, to.FieldOfView, weight);
    blended.NearClipPlane = math::Lerp(from.NearClipPlane, to.NearClipPlane, weight);
    blended.FarClipPlane = math::Lerp(from.FarClipPlane, to.FarClipPlane, weight);
    return blended;
}

}  // namespace engine
