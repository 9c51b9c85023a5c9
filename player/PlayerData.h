#pragma once

#include "entity/EntityData.h"

#include <vector>

namespace tervane {

/// The rider's record. Its steering and combat fields join it with the rider's state machine.
class Enemy;

class PlayerData : public EntityData {
public:
    PlayerData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}

    /// The enemies carried on the lance, in the order they were struck.
    std::vector<Enemy*>& PickGroup() { return pickGroup; }

private:
    std::vector<Enemy*> pickGroup;
};

}  // namespace tervane
