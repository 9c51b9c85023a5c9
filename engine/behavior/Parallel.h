#pragma once

#include "engine/behavior/Composite.h"

#include <vector>

namespace engine::bt {

/// Ticks every unfinished child on each of its ticks, in child order. Fails as soon as one child
/// fails (the children still running are ended); succeeds once every child has succeeded, at once
/// if it has none.
class Parallel : public Composite {
protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<bool> m_Succeeded;
};

}  // namespace engine::bt
