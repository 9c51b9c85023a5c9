/*
 * Passes on only the child's Success and turns its other statuses, Failure included, into Running;
 * without a child it fails at once.
 */
#include "engine/behavior/UntilSuccess.h"

namespace engine::bt {

TaskStatus UntilSuccess::OnUpdate() {
    Task* child = GetDecorated();
    if (!child) {
        return TaskStatus::Failure;
    }
    const TaskStatus status = TickChild(*child);
    return status == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine::bt
