#pragma once

#include "engine/behavior/ParentTask.h"

namespace engine::bt {

/// A parent task with exactly one child, whose runs it repeats, filters or reshapes. Without a
/// child (a tree built in code) it fails.
class Decorator : public ParentTask {
public:
    /// Exactly one.
    int MinChildren() const override { return 1; }
    int MaxChildren() const override { return 1; }

protected:
    /// The one child, or null.
    Task* GetDecorated() const { return GetChild(0); }
};

}  // namespace engine::bt
