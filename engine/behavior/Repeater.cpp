/*
 * Counts finished child runs in m_Runs and ticks the child at most once per update.
 */
#include "engine/behavior/Repeater.h"

namespace engine::bt {

void Repeater::DeclareFields(TaskFields& fields) {
    Decorator::DeclareFields(fields);
    fields.Add("count", m_Count);
    fields.Add("repeatForever", m_RepeatForever);
    fields.Add("endOnFailure", m_EndOnFailure);
}

void Repeater::OnReset() {
    m_Count = 1;
    m_RepeatForever = false;
    m_EndOnFailure = false;
}

void Repeater::OnStart() {
    m_Runs = 0;
}

TaskStatus Repeater::OnUpdate() {
    Task* child = GetDecorated();
    if (!child) {
        return TaskStatus::Failure;
    }
    // Tested before the tick so that a count of 0 never starts the child, and after it so that the
    // last run completes the task in that same tick. With count 2, the second finish raises m_Runs
    // to 2 and returns Success.
    const auto done = [this] { return !m_RepeatForever.Get() && m_Runs >= m_Count.Get(); };
    if (done()) {
        return TaskStatus::Success;
    }
    const TaskStatus status = TickChild(*child);
    if (status == TaskStatus::Running) {
        return TaskStatus::Running;
    }
    ++m_Runs;
    if (status == TaskStatus::Failure && m_EndOnFailure.Get()) {
        return TaskStatus::Failure;
    }
    return done() ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine::bt
