#pragma once

#include "engine/behavior/IMover.h"
#include "engine/behavior/Shared.h"
#include "engine/behavior/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine::bt {

/// Base of the tasks that walk their object with its IMover. On start the mover gets `speed` and
/// `angularSpeed` and is released; on end it is stopped. Without a mover on the object the task
/// fails (with one error log per task). Distances between walkers are measured on the ground
/// plane (x and z), since movers stand on a navigation surface whatever their pivots' heights.
class MovementTask : public Task {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    void OnStart() override;
    void OnEnd() override;

    /// The object's mover, or null (none, or destroyed since the run began).
    IMover* GetMover() const;
    /// Sends the mover to `destination` unless it is already on its way there; false if refused.
    bool MoveTo(const glm::vec3& destination);
    /// True when the mover has no path left or is within `arriveDistance` of its destination.
    bool HasArrived() const;
    /// The arrival tolerance, world units.
    float GetArriveDistance() const { return m_ArriveDistance.Get(); }

    /// Distance between two points on the ground plane.
    static float GroundDistance(const glm::vec3& a, const glm::vec3& b);

private:
    SharedFloat m_Speed{10.0f};
    SharedFloat m_AngularSpeed{120.0f};
    SharedFloat m_ArriveDistance{0.2f};
    engine::Handle<engine::Component> m_Mover;
    bool m_ReportedMissingMover = false;
};

}  // namespace engine::bt
