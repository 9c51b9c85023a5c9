#pragma once

#include "engine/behavior/ParentTask.h"

#include <limits>

namespace engine::bt {

/// A parent task with any number of children, run in an order of its own choosing.
class Composite : public ParentTask {
public:
    /// Unbounded.
    int MaxChildren() const override { return std::numeric_limits<int>::max(); }
};

}  // namespace engine::bt
