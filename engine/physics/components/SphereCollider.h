#pragma once

#include "engine/physics/components/Collider.h"
#include "engine/physics/components/SphereColliderSettings.h"

namespace engine {

/// A sphere collider centred on its object (plus its center offset).
class SphereCollider final : public Collider {
public:
    /// Belongs to `system`, which must be alive now; the component may outlive it.
    explicit SphereCollider(PhysicsSystem& system, const SphereColliderSettings& settings = {});

    /// Radius in the object's own units, scaled by the largest axis of its world scale.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

protected:
    void BakeShape(const glm::vec3& scale, ColliderSettings& out) const override;

private:
    float m_Radius;
};

}  // namespace engine
