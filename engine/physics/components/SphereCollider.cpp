#include "engine/physics/components/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

SphereCollider::SphereCollider(PhysicsSystem& system, const SphereColliderSettings& settings)
    : Collider(system, settings.isTrigger, settings.center, settings.enabled), m_Radius(settings.radius) {}

void SphereCollider::BakeShape(const glm::vec3& scale, ColliderSettings& out) const {
    out.Shape = ColliderShape::Sphere;
    // A sphere stays round under non-uniform scale, so it grows to cover the longest axis.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    out.Radius = std::abs(m_Radius) * largest;
}

}  // namespace engine
