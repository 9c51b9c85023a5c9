/*
 * Copies a node's local position, rotation and scale out of a Transform and back, and mixes two
 * such poses channel by channel under one shared weight, with spherical interpolation for the
 * rotation and linear for the rest.
 */
#include "engine/animation/LocalPose.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

LocalPose LocalPose::Read(const Transform& transform) {
    return {transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale()};
}

void LocalPose::Write(Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

LocalPose LocalPose::Blend(const LocalPose& from, const LocalPose& to, float weight) {
    return {math::Lerp(from.position, to.position, weight), math::Slerp(from.rotation, to.rotation, weight),
            math::Lerp(from.scale, to.scale, weight)};
}

}  // namespace engine
