/*
 * Remembers in m_Succeeded which children are done, so later ticks visit only the rest.
 */
#include "engine/behavior/Parallel.h"

namespace engine::bt {

void Parallel::OnStart() {
    m_Succeeded.assign(static_cast<std::size_t>(GetChildCount()), false);
}

TaskStatus Parallel::OnUpdate() {
    bool allSucceeded = true;
    for (std::size_t i = 0; i < m_Succeeded.size(); ++i) {
        // Ticking a finished child would begin another run. If A succeeds while B runs, the next
        // tick reaches B alone.
        if (m_Succeeded[i]) {
            continue;
        }
        const TaskStatus status = TickChild(*GetChild(static_cast<int>(i)));
        if (status == TaskStatus::Failure) {
            return TaskStatus::Failure;
        }
        m_Succeeded[i] = status == TaskStatus::Success;
        allSucceeded = allSucceeded && m_Succeeded[i];
    }
    return allSucceeded ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine::bt
