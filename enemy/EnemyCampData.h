#pragma once

#include "entity/EntityData.h"

namespace tervane {

/// A camp's record: where the camp stands.
class EnemyCampData : public EntityData {
public:
    EnemyCampData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}
};

}  // namespace tervane
