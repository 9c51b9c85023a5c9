/*
 * Passes on only the child's Failure and turns its other statuses, Success included, into Running;
 * without a child it fails at once.
 */
#include "engine/behavior/UntilFailure.h"

namespace engine::bt {

TaskStatus UntilFailure::OnUpdate() {
    Task* child = GetDecorated();
    if (!child) {
        return TaskStatus::Failure;
    }
    const TaskStatus status = TickChild(*child);
    return status == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Running;
}

}  // namespace engine::bt
