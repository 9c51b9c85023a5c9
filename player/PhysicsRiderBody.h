#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "player/RiderBody.h"

namespace engine {
class Rigidbody;
}

namespace tervane {

/// The rider's body over the Rigidbody of its own object: the velocity is the body's, and sweeps go
/// to the physics system that body belongs to. Without a Rigidbody (or once its system is gone) the
/// velocity reads zero, writes are dropped and sweeps find nothing.
class PhysicsRiderBody final : public engine::Behaviour, public RiderBody {
public:
    glm::vec3 GetVelocity() const override;
    void SetVelocity(const glm::vec3& velocity) override;
    std::vector<engine::GameObject*> SphereCastAll(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction,
                                                   float maxDistance) const override;

private:
    // The Rigidbody on this object, looked up on first use: prefab components arrive in any order.
    engine::Rigidbody* Body() const;

    mutable engine::Handle<engine::Rigidbody> m_Body;
};

}  // namespace tervane
