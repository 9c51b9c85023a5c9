/*
 * Passes an enemy's collider and rigid-body switches on to components of the same object. Each
 * component is searched for when first needed and kept in a handle; while that handle reads null,
 * every call searches again, so one added later is still found.
 */
#include "enemy/EnemyPhysicsBody.h"

#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace tervane {

engine::Rigidbody* EnemyPhysicsBody::Body() const {
    if (m_Body.Get() == nullptr) {
        m_Body = GetGameObject()->GetComponent<engine::Rigidbody>();
    }
    return m_Body.Get();
}

engine::Collider* EnemyPhysicsBody::Trigger() const {
    if (m_Trigger.Get() == nullptr) {
        for (engine::Collider* collider : GetGameObject()->GetComponents<engine::Collider>()) {
            // Solid colliders are passed over, so SetColliderEnabled leaves them as they are.
            if (collider->IsTrigger()) {
                m_Trigger = collider;
                break;
            }
        }
    }
    return m_Trigger.Get();
}

void EnemyPhysicsBody::SetColliderEnabled(bool enabled) {
    if (auto* trigger = Trigger()) {
        trigger->SetEnabled(enabled);
    }
}

void EnemyPhysicsBody::SetKinematic(bool kinematic) {
    if (auto* body = Body()) {
        body->SetKinematic(kinematic);
    }
}

void EnemyPhysicsBody::SetVelocity(const glm::vec3& velocity) {
    if (auto* body = Body()) {
        body->SetVelocity(velocity);
    }
}

}  // namespace tervane
