#pragma once

#include "enemy/IEnemyBody.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace tervane {

/// An enemy's body over the physics components of its own object: the Rigidbody it falls with and
/// the first trigger collider, which receives the lance. Either may be missing; what it would do is
/// then skipped.
class EnemyPhysicsBody final : public engine::Behaviour, public IEnemyBody {
public:
    void SetColliderEnabled(bool enabled) override;
    void SetKinematic(bool kinematic) override;
    void SetVelocity(const glm::vec3& velocity) override;

    /// The Rigidbody on this object, or null.
    engine::Rigidbody* Body() const;
    /// The first trigger collider on this object, or null.
    engine::Collider* Trigger() const;

private:
    // Looked up on first use: prefab components arrive in any order.
    mutable engine::Handle<engine::Rigidbody> m_Body;
    mutable engine::Handle<engine::Collider> m_Trigger;
};

}  // namespace tervane
