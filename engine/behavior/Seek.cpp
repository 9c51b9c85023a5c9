/*
 * Steers the mover toward the target's current position on each update until the ground distance
 * is small enough.
 */
#include "engine/behavior/Seek.h"

#include "engine/scene/Transform.h"

namespace engine::bt {

void Seek::DeclareFields(TaskFields& fields) {
    MovementTask::DeclareFields(fields);
    fields.Add("target", m_Target);
}

void Seek::OnReset() {
    MovementTask::OnReset();
    m_Target = nullptr;
}

TaskStatus Seek::OnUpdate() {
    IMover* mover = GetMover();
    // Get reads null once the object is destroyed, so losing the target mid-run ends the run with
    // Failure.
    const engine::GameObject* target = m_Target.Get();
    if (!mover || !target) {
        return TaskStatus::Failure;
    }
    const glm::vec3 goal = target->GetTransform()->GetPosition();
    if (GroundDistance(mover->Position(), goal) <= GetArriveDistance()) {
        return TaskStatus::Success;
    }
    return MoveTo(goal) ? TaskStatus::Running : TaskStatus::Failure;
}

}  // namespace engine::bt
