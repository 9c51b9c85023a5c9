#pragma once

#include "engine/behavior/Shared.h"
#include "engine/behavior/Task.h"

namespace engine::bt {

/// Succeeds when `target` lies within `distance` (world units, inclusive) of the owning object,
/// fails when it is farther or null (never set, or destroyed).
class IsTargetWithinDistance : public Task {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    TaskStatus OnUpdate() override;

private:
    SharedGameObject m_Target;
    SharedFloat m_Distance{5.0f};
};

}  // namespace engine::bt
