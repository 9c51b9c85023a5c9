#pragma once

#include "engine/behavior/Composite.h"

#include <vector>

namespace engine::bt {

/// A Selector that tries its children in an order shuffled at the start of each run, with the
/// tree's random source.
class RandomSelector : public Composite {
protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<int> m_Order;
    std::size_t m_Current = 0;
};

}  // namespace engine::bt
