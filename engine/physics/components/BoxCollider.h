#pragma once

#include "engine/physics/components/BoxColliderSettings.h"
#include "engine/physics/components/Collider.h"

#include <glm/vec3.hpp>

namespace engine {

/// A box collider centred on its object (plus its center offset), aligned with the object's axes.
class BoxCollider final : public Collider {
public:
    /// Belongs to `system`, which must be alive now; the component may outlive it.
    explicit BoxCollider(PhysicsSystem& system, const BoxColliderSettings& settings = {});

    /// Full edge lengths in the object's own units; negative values count as their size.
    const glm::vec3& GetSize() const { return m_Size; }
    void SetSize(const glm::vec3& size) { m_Size = size; }

protected:
    void BakeShape(const glm::vec3& scale, ColliderSettings& out) const override;

private:
    glm::vec3 m_Size;
};

}  // namespace engine
