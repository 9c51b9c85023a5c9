/*
 * Decides within a single tick whether the target is in range, reading both positions afresh.
 * Height counts here, unlike in MovementTask::GroundDistance.
 */
#include "engine/behavior/IsTargetWithinDistance.h"

#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace engine::bt {

void IsTargetWithinDistance::DeclareFields(TaskFields& fields) {
    Task::DeclareFields(fields);
    fields.Add("target", m_Target);
    fields.Add("distance", m_Distance);
}

void IsTargetWithinDistance::OnReset() {
    m_Target = nullptr;
    m_Distance = 5.0f;
}

TaskStatus IsTargetWithinDistance::OnUpdate() {
    const engine::GameObject* target = m_Target.Get();
    if (!target || !GetTransform()) {
        return TaskStatus::Failure;
    }
    const glm::vec3 offset = target->GetTransform()->GetPosition() - GetTransform()->GetPosition();
    const float distance = m_Distance.Get();
    // Comparing squares avoids a square root, but squaring loses the sign: a distance of -5 would
    // pass as 25, so negatives are ruled out first.
    return distance >= 0.0f && glm::dot(offset, offset) <= distance * distance ? TaskStatus::Success
                                                                               : TaskStatus::Failure;
}

}  // namespace engine::bt
