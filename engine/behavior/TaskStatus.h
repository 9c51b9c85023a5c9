#pragma once

#include <cstdint>
#include <string_view>

namespace engine::bt {

/// What a task answers on each update.
enum class TaskStatus : std::uint8_t {
    Running,  ///< not done yet: the task is updated again on the next tick
    Success,  ///< done, and it did what it is for
    Failure,  ///< done, and it could not
};

/// "Running", "Success" or "Failure", for logs and test messages.
constexpr std::string_view TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Running:
            return "Running";
        case TaskStatus::Success:
            return "Success";
        case TaskStatus::Failure:
            return "Failure";
    }
    return "?";
}

}  // namespace engine::bt
