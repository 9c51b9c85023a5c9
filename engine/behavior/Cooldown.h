#pragma once

#include "engine/behavior/Decorator.h"
#include "engine/behavior/Shared.h"

namespace engine::bt {

/// Runs its child and answers its status; for `duration` seconds of game time after a run of the
/// child finished, a new run of the cooldown fails at once without starting the child.
class Cooldown : public Decorator {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    TaskStatus OnUpdate() override;

private:
    SharedFloat m_Duration{2.0f};
    bool m_HasFinished = false;
    double m_FinishedAt = 0.0;
};

}  // namespace engine::bt
