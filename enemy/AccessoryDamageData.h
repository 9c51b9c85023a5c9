#pragma once

#include "enemy/DamageData.h"

#include <string>

namespace tervane {

/// A damage volume that hangs on its owner at the descendant named `attachPoint`.
class AccessoryDamageData : public DamageData {
public:
    AccessoryDamageData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp,
                        std::unique_ptr<tervane::DamageDataChunk> damageDataChunk, std::string attachPoint)
        : DamageData(entityId, typeId, ownerId, ownerCamp, std::move(damageDataChunk)),
          m_AttachPoint(std::move(attachPoint)) {}

    const std::string& AttachPoint() const { return m_AttachPoint; }

private:
    std::string m_AttachPoint;
};

}  // namespace tervane
