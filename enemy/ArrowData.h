#pragma once

#include "entity/AccessoryDecorationsData.h"

#include <string>

namespace tervane {

/// The aiming arrow's record: its owner and the point it hangs at.
class ArrowData : public AccessoryDecorationsData {
public:
    ArrowData(int32_t entityId, int32_t typeId, int32_t ownerId, std::string attachPoint)
        : AccessoryDecorationsData(entityId, typeId, ownerId, std::move(attachPoint)) {}
};

}  // namespace tervane
