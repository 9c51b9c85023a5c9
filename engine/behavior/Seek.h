#pragma once

#include "engine/behavior/MovementTask.h"

namespace engine::bt {

/// Walks toward `target`, following it as it moves; succeeds once within `arriveDistance` of it,
/// fails when the target is null or the mover refuses the way.
class Seek : public MovementTask {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    TaskStatus OnUpdate() override;

private:
    SharedGameObject m_Target;
};

}  // namespace engine::bt
