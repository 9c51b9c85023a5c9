#pragma once

#include "enemy/CampType.h"
#include "entity/EntityData.h"

#include <cstdint>

namespace tervane {

/// The record of an entity that belongs to another (its owner) and hangs on it: the owner's entity
/// id and the camp the accessory fights for.
class AccessoryObjectData : public EntityData {
public:
    AccessoryObjectData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp)
        : EntityData(entityId, typeId), m_OwnerId(ownerId), m_OwnerCamp(ownerCamp) {}

    int32_t OwnerId() const { return m_OwnerId; }
    CampType OwnerCamp() const { return m_OwnerCamp; }

private:
    int32_t m_OwnerId;
    CampType m_OwnerCamp;
};

}  // namespace tervane
