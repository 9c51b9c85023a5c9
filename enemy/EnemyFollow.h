#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tervane {

/// Pulls its object toward a point fixed to another transform on every physics step: a soldier to
/// its queue point, a struck enemy to its slot on the rider's lance.
class EnemyFollow final : public engine::Behaviour {
public:
    /// Share of the remaining distance covered per physics step.
    static constexpr float PullPerStep = 0.3f;

    /// Follows `follow` at `offset` (in its local axes, unscaled) with `rotation` applied after
    /// its rotation. A null or destroyed transform leaves the object where it is.
    void Init(engine::Transform* follow, const glm::vec3& offset, const glm::quat& rotation);

    engine::Transform* GetFollow() const { return m_Follow.Get(); }
    const glm::vec3& GetOffset() const { return m_Offset; }
    const glm::quat& GetRotation() const { return m_Rotation; }

    /// Where the object is pulled to, in world space.
    glm::vec3 TargetPosition() const;
    /// One pull; the physics step calls it.
    void Step();

protected:
    void FixedUpdate() override { Step(); }

private:
    engine::Handle<engine::Transform> m_Follow;
    glm::vec3 m_Offset{0.0f};
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tervane
