/*
 * Ticks the child once per update and swaps a finished status; a missing child gives a plain
 * Failure that is not inverted.
 */
#include "engine/behavior/Inverter.h"

namespace engine::bt {

TaskStatus Inverter::OnUpdate() {
    Task* child = GetDecorated();
    if (!child) {
        return TaskStatus::Failure;
    }
    switch (TickChild(*child)) {
        case TaskStatus::Success:
            return TaskStatus::Failure;
        case TaskStatus::Failure:
            return TaskStatus::Success;
        case TaskStatus::Running:
            break;
    }
    return TaskStatus::Running;
}

}  // namespace engine::bt
