#pragma once

#include "entity/EntityData.h"

#include <string>

namespace tervane {

/// A rider or soldier model's record: the body it attaches to and the child it sits on.
class CharacterModelData : public EntityData {
public:
    CharacterModelData(int32_t entityId, int32_t typeId, int32_t ownerId, std::string attachPoint)
        : EntityData(entityId, typeId), ownerId(ownerId), attachPoint(std::move(attachPoint)) {}

    /// Entity id of the body.
    int32_t OwnerId() const { return ownerId; }
    void SetOwnerId(int32_t value) { ownerId = value; }
    /// Name of the body's descendant under which the model is placed.
    const std::string& AttachPoint() const { return attachPoint; }
    void SetAttachPoint(std::string value) { attachPoint = std::move(value); }

private:
    int32_t ownerId;
    std::string attachPoint;
};

}  // namespace tervane
