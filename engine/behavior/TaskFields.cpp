/*
 * Keeps a task's fields in a list with unique names, searched from the front.
 */
#include "engine/behavior/TaskFields.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine::bt {

void TaskFields::Add(std::string name, SharedField& field) {
    // When a base declares its fields first, a clash leaves the name with the base's field.
    if (Find(name)) {
        spdlog::error("behavior task field '{}' declared twice; the second is ignored", name);
        return;
    }
    m_Entries.push_back(Entry{std::move(name), &field});
}

SharedField* TaskFields::Find(std::string_view name) const {
    for (const Entry& entry : m_Entries) {
        if (entry.name == name) {
            return entry.field;
        }
    }
    return nullptr;
}

}  // namespace engine::bt
