/*
 * Converts vectors, quaternions and placements between glm and Bullet, so that physics code can
 * take and return glm types while it works on Bullet objects inside.
 */
#pragma once

#include "engine/physics/PhysicsPose.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

// glm stores w first, Bullet last.
inline btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ToBullet(const PhysicsPose& pose) {
    // The rotation may have any non-zero length because it is normalised first: w = 2 with x, y
    // and z at 0 becomes the identity.
    return btTransform(ToBullet(glm::normalize(pose.Rotation)), ToBullet(pose.Position));
}
inline PhysicsPose ToPose(const btTransform& transform) {
    return PhysicsPose{ToGlm(transform.getOrigin()), ToGlm(transform.getRotation())};
}

}  // namespace engine
