#pragma once

#include "entity/AccessoryObjectData.h"

#include <string>

namespace tervane {

/// A decoration hung on its owner at the descendant named `attachPoint`.
class AccessoryDecorationsData : public AccessoryObjectData {
public:
    AccessoryDecorationsData(int32_t entityId, int32_t typeId, int32_t ownerId, std::string attachPoint)
        : AccessoryObjectData(entityId, typeId, ownerId, CampType::Unknown),
          m_AttachPoint(std::move(attachPoint)) {}

    const std::string& AttachPoint() const { return m_AttachPoint; }

private:
    std::string m_AttachPoint;
};

}  // namespace tervane
