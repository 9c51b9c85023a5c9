#pragma once

#include "engine/physics/PhysicsIds.h"
#include "engine/physics/TriggerEvent.h"

#include <vector>

namespace engine {

/// Remembers which trigger pairs overlap and turns each new set of overlaps into enter and exit
/// events, so a pair that stays overlapping is reported once.
class TriggerTracker {
public:
    /// Replaces the remembered overlaps with `overlaps` (any order; duplicates allowed; the Type
    /// field is ignored) and appends to `events` an exit for every pair that is gone, then an enter
    /// for every pair that is new, each group in pair order.
    void Update(std::vector<TriggerEvent> overlaps, std::vector<TriggerEvent>& events);
    /// Drops every remembered pair that involves the collider, appending an exit for each.
    void Forget(ColliderId collider, std::vector<TriggerEvent>& events);

private:
    std::vector<TriggerEvent> m_Current;  // sorted by (Trigger, Other), no duplicates
};

}  // namespace engine
