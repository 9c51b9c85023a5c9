/*
 * Owns the children in the order added, which is also their index order, and bounds their number
 * by MaxChildren.
 */
#include "engine/behavior/ParentTask.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine::bt {

ParentTask::~ParentTask() = default;

Task* ParentTask::AddChild(std::unique_ptr<Task> child) {
    if (!child) {
        return nullptr;
    }
    if (GetChildCount() >= MaxChildren()) {
        spdlog::error("behavior task '{}' takes at most {} children; '{}' refused", GetName(), MaxChildren(),
                      child->GetName());
        // The refused child is destroyed here, as ownership was already passed in.
        return nullptr;
    }
    m_Children.push_back(std::move(child));
    return m_Children.back().get();
}

Task* ParentTask::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) {
        // A childless Decorator relies on this null when it asks for child 0.
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)].get();
}

void ParentTask::StopRunningChildren() {
    for (const auto& child : m_Children) {
        StopChild(*child);
    }
}

}  // namespace engine::bt
