/*
 * Writes one line and finishes in the same tick, so it never holds up its parent by running on.
 */
#include "engine/behavior/Log.h"

#include <spdlog/spdlog.h>

namespace engine::bt {

void Log::DeclareFields(TaskFields& fields) {
    Task::DeclareFields(fields);
    fields.Add("text", m_Text);
    fields.Add("logError", m_LogError);
}

void Log::OnReset() {
    m_Text = std::string();
    m_LogError = false;
}

TaskStatus Log::OnUpdate() {
    const engine::GameObject* object = GetGameObject();
    // Without an owning object the task's own name becomes the prefix.
    const std::string& owner = object ? object->GetName() : GetName();
    if (m_LogError.Get()) {
        spdlog::error("{}: {}", owner, m_Text.Get());
    } else {
        spdlog::info("{}: {}", owner, m_Text.Get());
    }
    return TaskStatus::Success;
}

}  // namespace engine::bt
