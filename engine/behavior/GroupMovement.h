#pragma once

#include "engine/behavior/Task.h"

#include <glm/vec3.hpp>

namespace engine::bt {

/// Base of the tasks that steer a group of movers together (a squad following its leader, say).
/// Derived tasks own the group, decide each member's destination every tick and say how to reach
/// a member; members are addressed by index from 0 to GroupSize() - 1, which may change between
/// ticks. By itself it keeps running without moving anyone.
class GroupMovement : public Task {
public:
    /// The number of members now.
    virtual int GroupSize() const = 0;
    /// Sends member `index` to `destination`; false when it cannot go there.
    virtual bool SetDestination(int index, const glm::vec3& destination) = 0;
    /// The current velocity of member `index`, world units per second.
    virtual glm::vec3 Velocity(int index) const = 0;

protected:
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

}  // namespace engine::bt
