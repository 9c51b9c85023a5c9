#include "engine/physics/components/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

BoxCollider::BoxCollider(PhysicsSystem& system, const BoxColliderSettings& settings)
    : Collider(system, settings.isTrigger, settings.center, settings.enabled), m_Size(settings.size) {}

void BoxCollider::BakeShape(const glm::vec3& scale, ColliderSettings& out) const {
    out.Shape = ColliderShape::Box;
    // A mirrored object still has a box of positive size.
    out.Size = glm::abs(m_Size * scale);
}

}  // namespace engine
