#pragma once

#include "engine/behavior/Shared.h"
#include "engine/behavior/Task.h"

namespace engine::bt {

/// Succeeds once `waitTime` seconds of game time have passed since its run began (the tick that
/// starts it counts as time 0), or a time drawn from [randomWaitMin, randomWaitMax] with
/// `randomWait`. Game time stretches under slow motion and stands still at time scale 0.
class Wait : public Task {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    SharedFloat m_WaitTime{1.0f};
    SharedBool m_RandomWait{false};
    SharedFloat m_RandomWaitMin{1.0f};
    SharedFloat m_RandomWaitMax{1.0f};
    double m_StartedAt = 0.0;
    double m_Duration = 0.0;
};

}  // namespace engine::bt
