/*
 * Keeps its place in m_Current across ticks, so a Running child resumes without retrying those
 * that failed before it.
 */
#include "engine/behavior/Selector.h"

namespace engine::bt {

void Selector::OnStart() {
    m_Current = 0;
}

TaskStatus Selector::OnUpdate() {
    while (m_Current < GetChildCount()) {
        const TaskStatus status = TickChild(*GetChild(m_Current));
        if (status != TaskStatus::Failure) {
            return status;
        }
        ++m_Current;
    }
    return TaskStatus::Failure;
}

}  // namespace engine::bt
