#pragma once

#include "entity/EntityData.h"

namespace tervane {

/// The rider's record. Its steering and combat fields join it with the rider's state machine.
class PlayerData : public EntityData {
public:
    PlayerData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}
};

}  // namespace tervane
