#pragma once

#include "engine/behavior/Composite.h"

namespace engine::bt {

/// Runs its children one after another, within the same tick as long as they finish at once. Fails
/// as soon as one child fails (the rest never start); succeeds when every child has succeeded,
/// at once if it has none.
class Sequence : public Composite {
protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    int m_Current = 0;
};

}  // namespace engine::bt
