#pragma once

#include "engine/physics/PhysicsIds.h"

#include <cstdint>

namespace engine {

/// Whether a pair started or stopped overlapping.
enum class TriggerEventType { Enter, Exit };

/// One change of overlap between a trigger collider and another collider. The ids may be stale by
/// the time the event is read (the other side may have been removed since); the user ids are copies
/// taken when the event was made.
struct TriggerEvent {
    TriggerEventType Type = TriggerEventType::Enter;
    ColliderId Trigger;  ///< always a trigger; of two triggers, the one with the lower id
    uint64_t TriggerUserId = 0;
    BodyId TriggerBody;  ///< null for a static collider
    ColliderId Other;
    uint64_t OtherUserId = 0;
    BodyId OtherBody;  ///< null for a static collider
};

}  // namespace engine
