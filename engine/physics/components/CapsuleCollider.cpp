/*
 * Turns a capsule's radius, height and axis, together with the object's world scale, into the
 * shape fields the physics world takes, and keeps the stored axis within 0 to 2 so that it can
 * index a vector.
 */
#include "engine/physics/components/CapsuleCollider.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int DefaultDirection = 1;

bool IsValidDirection(int direction) {
    return direction >= 0 && direction <= 2;
}

}  // namespace

CapsuleCollider::CapsuleCollider(PhysicsSystem& system, const CapsuleColliderSettings& settings)
    : Collider(system, settings.isTrigger, settings.center, settings.enabled),
      m_Radius(settings.radius),
      m_Height(settings.height),
      m_Direction(DefaultDirection) {
    // Goes through the setter so that a bad axis in the settings is logged and leaves the default,
    // 1 (Y).
    SetDirection(settings.direction);
}

void CapsuleCollider::SetDirection(int direction) {
    if (!IsValidDirection(direction)) {
        spdlog::warn("CapsuleCollider: direction {} is not an axis (0 X, 1 Y, 2 Z); keeping {}", direction,
                     m_Direction);
        return;
    }
    m_Direction = direction;
}

void CapsuleCollider::BakeShape(const glm::vec3& scale, ColliderSettings& out) const {
    out.Shape = ColliderShape::Capsule;
    out.Direction = m_Direction;
    // The two other axes, wrapping round: direction 1 gives 2 and 0. With scale (2, 3, 1), radius
    // 0.5 and height 2, the result is height 6 and radius 1.
    const int across1 = (m_Direction + 1) % 3;
    const int across2 = (m_Direction + 2) % 3;
    out.Height = std::abs(m_Height * scale[m_Direction]);
    // The cross-section stays round, so it covers the wider of the two axes across the capsule.
    out.Radius = std::abs(m_Radius) * std::max(std::abs(scale[across1]), std::abs(scale[across2]));
}

}  // namespace engine
