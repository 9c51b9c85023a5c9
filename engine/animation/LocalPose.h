#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

/// The local position, rotation and scale of one animated node: what a clip writes and what a
/// cross-fade blends.
struct LocalPose {
    glm::vec3 position{0.0f};                    ///< relative to the parent, world units
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< relative to the parent, unit length
    glm::vec3 scale{1.0f};                       ///< relative to the parent

    /// The transform's current local pose.
    static LocalPose Read(const Transform& transform);
    /// Sets the transform's local position, rotation and scale.
    void Write(Transform& transform) const;

    /// `from` moved towards `to` by `weight` in [0, 1]: position and scale linearly, rotation along the
    /// shorter arc. Weights outside [0, 1] are clamped.
    static LocalPose Blend(const LocalPose& from, const LocalPose& to, float weight);
};

}  // namespace engine
