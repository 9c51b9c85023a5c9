/*
 * Drives a task's runs and gives it access to its tree. Tick opens a run if none is open, updates
 * it and closes it on a final status; Stop closes an open run early. Both rely on m_Running to
 * pair OnStart with OnEnd.
 */
#include "engine/behavior/Task.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/time/Time.h"

namespace engine::bt {

Task::~Task() = default;

engine::GameObject* Task::GetGameObject() const {
    return m_Tree ? m_Tree->GetGameObject() : nullptr;
}

engine::Transform* Task::GetTransform() const {
    const engine::GameObject* object = GetGameObject();
    return object ? object->GetTransform() : nullptr;
}

SharedVariable* Task::GetVariable(std::string_view name) const {
    return m_Tree ? m_Tree->GetVariable(name) : nullptr;
}

void Task::DeclareFields(TaskFields& fields) {
    (void)fields;
}

Task* Task::GetChild(int index) const {
    (void)index;
    return nullptr;
}

const engine::Time* Task::GetClock() const {
    return m_Tree ? m_Tree->GetClock() : nullptr;
}

double Task::GetGameTime() const {
    const engine::Time* clock = GetClock();
    return clock ? clock->TimeSinceStart() : 0.0;
}

engine::Random& Task::GetRandom() const {
    // Tasks are only called back by their tree, so there is one whenever this is reachable.
    return m_Tree->GetRandom();
}

TaskStatus Task::Tick() {
    if (!m_Running) {
        m_Running = true;
        OnStart();
    }
    const TaskStatus status = OnUpdate();
    // OnUpdate may itself lead to Stop, which clears m_Running and calls OnEnd; testing the flag
    // again prevents a second OnEnd.
    if (status != TaskStatus::Running && m_Running) {
        StopRunningChildren();
        m_Running = false;
        OnEnd();
    }
    return status;
}

void Task::Stop() {
    if (!m_Running) {
        return;
    }
    StopRunningChildren();
    // Cleared before OnEnd, so a Stop reached from that callback returns at once.
    m_Running = false;
    OnEnd();
}

void Task::Awake() {
    if (!m_Awoken) {
        m_Awoken = true;
        OnAwake();
    }
}

}  // namespace engine::bt
