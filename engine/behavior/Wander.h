#pragma once

#include "engine/behavior/MovementTask.h"

namespace engine::bt {

/// Walks to random points within `radius` of a centre, pausing between them for a time drawn from
/// [minPause, maxPause] seconds of game time; runs for ever. The centre is the object's position
/// when the run began (`centerOnStart`, the default) or else `center`, read at each new point so
/// that a bound centre can move. A point the mover refuses is redrawn, a few times per tick.
class Wander : public MovementTask {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    bool PickDestination();

    SharedVector3 m_Center;
    SharedBool m_CenterOnStart{true};
    SharedFloat m_Radius{10.0f};
    SharedFloat m_MinPause{1.0f};
    SharedFloat m_MaxPause{3.0f};
    glm::vec3 m_StartPosition = glm::vec3(0.0f);
    bool m_Pausing = false;
    double m_PauseEndsAt = 0.0;
};

}  // namespace engine::bt
