#pragma once

#include "engine/behavior/SharedField.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::bt {

/// The fields a task exposes to tree assets and to the tree's binding pass, in declaration order.
/// Entries point into the task that filled the list and are valid as long as it lives.
class TaskFields {
public:
    /// A field and the name assets know it by.
    struct Entry {
        std::string name;
        SharedField* field = nullptr;
    };

    /// Lists `field` under `name`; a name already listed is refused with an error log.
    void Add(std::string name, SharedField& field);

    /// The field listed under `name`, or null.
    SharedField* Find(std::string_view name) const;

    /// Every entry in the order added.
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

}  // namespace engine::bt
