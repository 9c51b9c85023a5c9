#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace tervane {

/// The rider's physics body as the rider's code uses it: a velocity to drive during the dash and
/// a sphere sweep for the close-up test. Implemented by a component on the rider's root object.
class RiderBody {
public:
    virtual ~RiderBody() = default;
    /// Linear velocity, units per second.
    virtual glm::vec3 GetVelocity() const = 0;
    virtual void SetVelocity(const glm::vec3& velocity) = 0;
    /// The objects of every collider (triggers included, all layers) that a sphere of `radius` meets
    /// when swept from `origin` along `direction` for up to `maxDistance`, nearest first; colliders
    /// overlapping the sphere at the start count, first of all.
    virtual std::vector<engine::GameObject*> SphereCastAll(const glm::vec3& origin, float radius,
                                                           const glm::vec3& direction,
                                                           float maxDistance) const = 0;
};

}  // namespace tervane
