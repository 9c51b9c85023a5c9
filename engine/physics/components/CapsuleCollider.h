#pragma once

#include "engine/physics/components/CapsuleColliderSettings.h"
#include "engine/physics/components/Collider.h"

namespace engine {

/// A capsule collider along one of its object's axes, centred on the object (plus its center offset).
class CapsuleCollider final : public Collider {
public:
    /// Belongs to `system`, which must be alive now; the component may outlive it.
    explicit CapsuleCollider(PhysicsSystem& system, const CapsuleColliderSettings& settings = {});

    /// Radius in the object's own units.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

    /// Total length including both caps, in the object's own units.
    float GetHeight() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }

    /// 0 X, 1 Y, 2 Z; other values are logged and refused.
    int GetDirection() const { return m_Direction; }
    void SetDirection(int direction);

protected:
    void BakeShape(const glm::vec3& scale, ColliderSettings& out) const override;

private:
    float m_Radius;
    float m_Height;
    int m_Direction;
};

}  // namespace engine
