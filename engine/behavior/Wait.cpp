#include "engine/behavior/Wait.h"

#include "engine/random/Random.h"

namespace engine::bt {

namespace {
// Frame deltas are floats; a wait this close to its end is over, so that ten frames of 0.1 s
// make one second.
constexpr double Tolerance = 1e-5;
}  // namespace

void Wait::DeclareFields(TaskFields& fields) {
    Task::DeclareFields(fields);
    fields.Add("waitTime", m_WaitTime);
    fields.Add("randomWait", m_RandomWait);
    fields.Add("randomWaitMin", m_RandomWaitMin);
    fields.Add("randomWaitMax", m_RandomWaitMax);
}

void Wait::OnReset() {
    m_WaitTime = 1.0f;
    m_RandomWait = false;
    m_RandomWaitMin = 1.0f;
    m_RandomWaitMax = 1.0f;
}

void Wait::OnStart() {
    m_StartedAt = GetGameTime();
    m_Duration = m_RandomWait.Get() ? GetRandom().Range(m_RandomWaitMin.Get(), m_RandomWaitMax.Get())
                                    : m_WaitTime.Get();
}

TaskStatus Wait::OnUpdate() {
    return GetGameTime() - m_StartedAt + Tolerance >= m_Duration ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine::bt
