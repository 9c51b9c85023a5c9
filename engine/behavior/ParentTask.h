#pragma once

#include "engine/behavior/Task.h"

#include <memory>
#include <vector>

namespace engine::bt {

/// A task that owns and runs child tasks. When it finishes or is stopped, the children still
/// running are ended first (in child order), so no child outlives its parent's run.
class ParentTask : public Task {
public:
    ~ParentTask() override;

    /// Appends a child and returns it; past MaxChildren the child is refused (destroyed, error log)
    /// and null is returned. Build the whole tree before handing it to a BehaviorTree.
    Task* AddChild(std::unique_ptr<Task> child);

    /// The children in order.
    int GetChildCount() const override { return static_cast<int>(m_Children.size()); }
    Task* GetChild(int index) const override;

private:
    void StopRunningChildren() override;

    std::vector<std::unique_ptr<Task>> m_Children;
};

}  // namespace engine::bt
