/*
 * Carries what a hung text needs from its creator to AccessoryText: the owner, the point to hang
 * on and the words to write.
 */
#pragma once

#include "entity/AccessoryObjectData.h"

#include <string>

namespace tervane {

/// A floating text hung on its owner at the descendant named `attachPoint`.
class AccessoryTextData : public AccessoryObjectData {
public:
    // There is no camp parameter: the base gets CampType::Unknown, so OwnerCamp() tells nothing
    // about the owner's side.
    AccessoryTextData(int32_t entityId, int32_t typeId, int32_t ownerId, std::string attachPoint,
                      std::string content)
        : AccessoryObjectData(entityId, typeId, ownerId, CampType::Unknown),
          m_AccessoryPointName(std::move(attachPoint)),
          m_Content(std::move(content)) {}

    const std::string& AccessoryPointName() const { return m_AccessoryPointName; }
    const std::string& Content() const { return m_Content; }

private:
    std::string m_AccessoryPointName;
    std::string m_Content;
};

}  // namespace tervane
