/*
 * Ties a collider's lifetime to its physics system: construction registers it, destruction
 * unregisters it if the system still exists, and handles give null once their target is gone.
 */
#include "engine/physics/components/Collider.h"

#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"

namespace engine {

Collider::Collider(PhysicsSystem& system, bool isTrigger, const glm::vec3& center, bool enabled)
    : m_System(&system), m_IsTrigger(isTrigger), m_Center(center) {
    SetEnabled(enabled);
    system.Register(*this);
}

Collider::~Collider() {
    if (PhysicsSystem* system = m_System.Get()) {
        system->Unregister(*this);
    }
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    return m_AttachedRigidbody.Get();
}

PhysicsSystem* Collider::GetSystem() const {
    return m_System.Get();
}

}  // namespace engine
