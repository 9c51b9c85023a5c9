#pragma once

#include "enemy/DamageDataChunk.h"
#include "entity/AccessoryObjectData.h"

#include <memory>

namespace tervane {

/// The record of a damage volume: its owner, its camp and the parameters it carries (owned).
class DamageData : public AccessoryObjectData {
public:
    DamageData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp,
               std::unique_ptr<tervane::DamageDataChunk> damageDataChunk)
        : AccessoryObjectData(entityId, typeId, ownerId, ownerCamp),
          m_DamageDataChunk(std::move(damageDataChunk)) {
        if (!m_DamageDataChunk) {
            m_DamageDataChunk = std::make_unique<tervane::DamageDataChunk>();
        }
    }

    /// Never null (a missing chunk is replaced by the defaults).
    tervane::DamageDataChunk& DamageDataChunk() const { return *m_DamageDataChunk; }

private:
    std::unique_ptr<tervane::DamageDataChunk> m_DamageDataChunk;
};

}  // namespace tervane
