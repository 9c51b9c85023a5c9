#include "engine/behavior/Cooldown.h"

namespace engine::bt {

void Cooldown::DeclareFields(TaskFields& fields) {
    Decorator::DeclareFields(fields);
    fields.Add("duration", m_Duration);
}

void Cooldown::OnReset() {
    m_Duration = 2.0f;
    m_HasFinished = false;
    m_FinishedAt = 0.0;
}

TaskStatus Cooldown::OnUpdate() {
    Task* child = GetDecorated();
    if (!child) {
        return TaskStatus::Failure;
    }
    // The gate applies when a run of the child would begin, not to a run already under way.
    if (!child->IsRunning() && m_HasFinished && GetGameTime() - m_FinishedAt < m_Duration.Get()) {
        return TaskStatus::Failure;
    }
    const TaskStatus status = TickChild(*child);
    if (status != TaskStatus::Running) {
        m_HasFinished = true;
        m_FinishedAt = GetGameTime();
    }
    return status;
}

}  // namespace engine::bt
