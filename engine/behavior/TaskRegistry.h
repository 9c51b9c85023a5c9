#pragma once

#include "engine/behavior/Task.h"
#include "engine/behavior/TaskType.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::bt {

/// Maps the task type names of tree assets to factories and field declarations. The engine's own
/// tasks come with RegisterBuiltins; the game adds its own. Must outlive the tree assets loaded
/// against it.
class TaskRegistry {
public:
    using Factory = std::function<std::unique_ptr<Task>()>;

    /// Adds a type; the factory is called once now to read the fields the type declares. Refused (error log,
    /// false) for an empty or taken name, a factory that makes nothing, or fields named like the node keys
    /// "type", "name" or "children".
    bool Register(std::string typeName, Factory factory);

    /// Adds the default-constructible task class T under `typeName`.
    template <class T>
    bool Register(std::string typeName) {
        return Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }

    /// Adds the engine's tasks: Sequence, Selector, Parallel, RandomSelector, Repeater, Inverter,
    /// UntilFailure, UntilSuccess, Cooldown, Wait, Log, IsTargetWithinDistance, Wander, Flee, Seek.
    void RegisterBuiltins();

    /// The type of that name, or null.
    const TaskType* Find(std::string_view typeName) const;

    /// A new task of that type, named after it; null (error log) for an unknown type.
    std::unique_ptr<Task> Create(std::string_view typeName) const;

    /// Every registered name, sorted.
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, TaskType, std::less<>> m_Types;
};

}  // namespace engine::bt
