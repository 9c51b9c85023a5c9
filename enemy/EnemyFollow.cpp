/*
 * Eases an object toward a point held relative to another transform, closing the distance step by
 * step but taking on the target rotation at once.
 */
#include "enemy/EnemyFollow.h"

#include <glm/common.hpp>

namespace tervane {

void EnemyFollow::Init(engine::Transform* follow, const glm::vec3& offset, const glm::quat& rotation) {
    m_Follow = follow;
    m_Offset = offset;
    m_Rotation = rotation;
}

glm::vec3 EnemyFollow::TargetPosition() const {
    const engine::Transform* follow = m_Follow.Get();
    if (follow == nullptr) {
        return GetTransform()->GetPosition();
    }
    return follow->GetPosition() + follow->GetRotation() * m_Offset;
}

void EnemyFollow::Step() {
    const engine::Transform* follow = m_Follow.Get();
    if (follow == nullptr) {
        return;
    }
    engine::Transform* self = GetTransform();
    // From 10 units away, one step covers 3 and leaves 7, the next leaves 4.9.
    const glm::vec3 position = glm::mix(self->GetPosition(), TargetPosition(), PullPerStep);
    self->SetPositionAndRotation(position, follow->GetRotation() * m_Rotation);
}

}  // namespace tervane
