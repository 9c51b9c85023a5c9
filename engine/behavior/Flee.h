#pragma once

#include "engine/behavior/MovementTask.h"

namespace engine::bt {

/// Walks away from `target`, toward the point `lookAheadDistance` further along the line from the
/// target through the object (sent to the mover again whenever that point has moved by a quarter of
/// the look-ahead); succeeds once farther than `fleeDistance` from it, fails when the target is null
/// or the mover refuses the way.
class Flee : public MovementTask {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    TaskStatus OnUpdate() override;

private:
    SharedGameObject m_Target;
    SharedFloat m_FleeDistance{20.0f};
    SharedFloat m_LookAheadDistance{5.0f};
};

}  // namespace engine::bt
