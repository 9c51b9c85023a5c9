/*
 * Turns type names into tasks. Register makes one prototype, reads its fields and child limits
 * into a TaskType, and stores that with the factory. Find looks the entry up, and Create runs its
 * factory for each new task. Types must be registered before they are looked up.
 */
#include "engine/behavior/TaskRegistry.h"

#include "engine/behavior/Cooldown.h"
#include "engine/behavior/Flee.h"
#include "engine/behavior/Inverter.h"
#include "engine/behavior/IsTargetWithinDistance.h"
#include "engine/behavior/Log.h"
#include "engine/behavior/Parallel.h"
#include "engine/behavior/RandomSelector.h"
#include "engine/behavior/Repeater.h"
#include "engine/behavior/Seek.h"
#include "engine/behavior/Selector.h"
#include "engine/behavior/Sequence.h"
#include "engine/behavior/UntilFailure.h"
#include "engine/behavior/UntilSuccess.h"
#include "engine/behavior/Wait.h"
#include "engine/behavior/Wander.h"

#include <spdlog/spdlog.h>

#include <array>
#include <utility>

namespace engine::bt {

namespace {
constexpr std::array<std::string_view, 3> NodeKeys = {"type", "name", "children"};
}  // namespace

bool TaskRegistry::Register(std::string typeName, Factory factory) {
    if (typeName.empty() || m_Types.contains(typeName)) {
        spdlog::error("behavior task type '{}' refused: the name is empty or taken", typeName);
        return false;
    }
    // The prototype serves only to be inspected and is destroyed on return; an empty factory
    // counts as one that makes nothing.
    std::unique_ptr<Task> prototype = factory ? factory() : nullptr;
    if (!prototype) {
        spdlog::error("behavior task type '{}' refused: its factory makes no task", typeName);
        return false;
    }
    TaskFields declared;
    prototype->DeclareFields(declared);
    TaskType type;
    for (const TaskFields::Entry& entry : declared.Entries()) {
        for (std::string_view key : NodeKeys) {
            // One clash refuses the whole type; nothing has been added to m_Types yet, so no
            // partial entry remains.
            if (entry.name == key) {
                spdlog::error("behavior task type '{}' refused: field '{}' clashes with a node key", typeName,
                              entry.name);
                return false;
            }
        }
        // Name, type and value are copied because the entries point into the prototype. A field
        // its constructor left unbound gives its own default here.
        type.fields.push_back(TaskType::Field{entry.name, entry.field->GetType(), entry.field->GetValue()});
    }
    // Copied, since typeName is moved into the map key below.
    type.name = typeName;
    type.make = std::move(factory);
    type.minChildren = prototype->MinChildren();
    type.maxChildren = prototype->MaxChildren();
    m_Types.emplace(std::move(typeName), std::move(type));
    return true;
}

// A name registered earlier keeps its type: the built-in is refused with an error log and the
// others are still added.
void TaskRegistry::RegisterBuiltins() {
    Register<Sequence>("Sequence");
    Register<Selector>("Selector");
    Register<Parallel>("Parallel");
    Register<RandomSelector>("RandomSelector");
    Register<Repeater>("Repeater");
    Register<Inverter>("Inverter");
    Register<UntilFailure>("UntilFailure");
    Register<UntilSuccess>("UntilSuccess");
    Register<Cooldown>("Cooldown");
    Register<Wait>("Wait");
    Register<Log>("Log");
    Register<IsTargetWithinDistance>("IsTargetWithinDistance");
    Register<Wander>("Wander");
    Register<Flee>("Flee");
    Register<Seek>("Seek");
}

const TaskType* TaskRegistry::Find(std::string_view typeName) const {
    // The map's std::less<> allows lookup by string_view without building a string. Map entries do
    // not move, so the returned pointer stays valid as more types are added.
    const auto found = m_Types.find(typeName);
    return found == m_Types.end() ? nullptr : &found->second;
}

std::unique_ptr<Task> TaskRegistry::Create(std::string_view typeName) const {
    const TaskType* type = Find(typeName);
    if (!type) {
        spdlog::error("behavior task type '{}' is not registered", typeName);
        return nullptr;
    }
    std::unique_ptr<Task> task = type->make();
    // The factory made a task at registration but may still return null now, which is passed on to
    // the caller.
    if (task) {
        task->SetName(type->name);
    }
    return task;
}

std::vector<std::string> TaskRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(m_Types.size());
    // The map iterates in key order, which is what sorts the result.
    for (const auto& [name, type] : m_Types) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine::bt
