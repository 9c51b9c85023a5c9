#pragma once

#include "engine/behavior/Task.h"
#include "engine/behavior/VariableType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::bt {

/// What a TaskRegistry knows about one task type: how to make it and what a tree asset may say
/// about it. Filled in by the registry from a freshly made task.
struct TaskType {
    /// One field a tree asset may set or bind.
    struct Field {
        std::string name;
        VariableType type = VariableType::Float;
        VariableValue defaultValue;
    };

    std::string name;                             ///< the "type" of a tree-asset node
    std::function<std::unique_ptr<Task>()> make;  ///< a new task with its defaults
    std::vector<Field> fields;                    ///< in declaration order
    int minChildren = 0;
    int maxChildren = 0;

    /// The field of that name, or null.
    const Field* FindField(std::string_view fieldName) const {
        for (const Field& field : fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
        return nullptr;
    }
};

}  // namespace engine::bt
