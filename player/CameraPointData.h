#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "entity/EntityData.h"

namespace tervane {

/// The camera point's record: the transform it trails.
class CameraPointData : public EntityData {
public:
    CameraPointData(int32_t entityId, int32_t typeId, engine::Transform* followPoint)
        : EntityData(entityId, typeId), m_FollowPoint(followPoint) {}

    /// The trailed transform; null once it is gone.
    engine::Transform* GetFollowPoint() const { return m_FollowPoint.Get(); }

private:
    engine::Handle<engine::Transform> m_FollowPoint;
};

}  // namespace tervane
