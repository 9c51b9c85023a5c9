/*
 * Keeps its place in m_Current across ticks, so a Running child resumes without repeating those
 * that succeeded before it.
 */
#include "engine/behavior/Sequence.h"

namespace engine::bt {

void Sequence::OnStart() {
    m_Current = 0;
}

TaskStatus Sequence::OnUpdate() {
    while (m_Current < GetChildCount()) {
        const TaskStatus status = TickChild(*GetChild(m_Current));
        if (status != TaskStatus::Success) {
            return status;
        }
        ++m_Current;
    }
    return TaskStatus::Success;
}

}  // namespace engine::bt
