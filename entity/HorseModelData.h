#pragma once

#include "entity/EntityData.h"

#include <string>

namespace tervane {

/// A horse model's record: the body it attaches to, the child it sits on, and the rider model it
/// brings along.
class HorseModelData : public EntityData {
public:
    HorseModelData(int32_t entityId, int32_t typeId, int32_t ownerId, std::string attachPoint,
                   int32_t characterId)
        : EntityData(entityId, typeId),
          ownerId(ownerId),
          attachPoint(std::move(attachPoint)),
          characterId(characterId) {}

    /// Entity id of the body.
    int32_t OwnerId() const { return ownerId; }
    void SetOwnerId(int32_t value) { ownerId = value; }
    /// Name of the body's descendant under which the horse is placed.
    const std::string& AttachPoint() const { return attachPoint; }
    void SetAttachPoint(std::string value) { attachPoint = std::move(value); }
    /// Entity type id of the rider model shown on the horse.
    int32_t CharacterId() const { return characterId; }

private:
    int32_t ownerId;
    std::string attachPoint;
    int32_t characterId;
};

}  // namespace tervane
