#pragma once

#include "engine/physics/PhysicsIds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Owns records under generational ids. Records live on the heap so their addresses stay fixed
/// while the table grows (Bullet keeps pointers into them). Freed slots are reused last-in
/// first-out, which keeps id assignment deterministic.
template <class Id, class Record>
class SlotTable {
public:
    /// Stores the record and returns its new id.
    Id Insert(std::unique_ptr<Record> record) {
        uint32_t index;
        if (!m_Free.empty()) {
            index = m_Free.back();
            m_Free.pop_back();
        } else {
            index = static_cast<uint32_t>(m_Slots.size());
            m_Slots.push_back({});
        }
        Slot& slot = m_Slots[index];
        slot.Item = std::move(record);
        return Id{index, slot.Generation};
    }

    /// The record the id names, or null if it is null, stale or out of range.
    Record* Find(Id id) const {
        if (id.IsNull() || id.Index >= m_Slots.size()) {
            return nullptr;
        }
        const Slot& slot = m_Slots[id.Index];
        return slot.Generation == id.Generation ? slot.Item.get() : nullptr;
    }

    /// The live record in a slot, or null; for walking the table in index order.
    Record* AtIndex(uint32_t index) const {
        return index < m_Slots.size() ? m_Slots[index].Item.get() : nullptr;
    }

    /// The id of the live record in a slot (null if the slot is empty).
    Id IdAt(uint32_t index) const {
        if (AtIndex(index) == nullptr) {
            return Id{};
        }
        return Id{index, m_Slots[index].Generation};
    }

    /// Destroys the record; the id and every copy of it go stale.
    void Erase(Id id) {
        if (Find(id) == nullptr) {
            return;
        }
        Slot& slot = m_Slots[id.Index];
        slot.Item.reset();
        // Generation 0 is the null id, so a wrapping counter skips it.
        slot.Generation = slot.Generation == UINT32_MAX ? 1 : slot.Generation + 1;
        m_Free.push_back(id.Index);
    }

    /// Number of slots ever used, live or free; the bound for `AtIndex`.
    uint32_t SlotCount() const { return static_cast<uint32_t>(m_Slots.size()); }

private:
    struct Slot {
        uint32_t Generation = 1;
        std::unique_ptr<Record> Item;
    };
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
};

}  // namespace engine
