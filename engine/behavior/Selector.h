#pragma once

#include "engine/behavior/Composite.h"

namespace engine::bt {

/// Tries its children one after another, within the same tick as long as they fail at once.
/// Succeeds as soon as one child succeeds (the rest never start); fails when every child has
/// failed, at once if it has none.
class Selector : public Composite {
protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    int m_Current = 0;
};

}  // namespace engine::bt
