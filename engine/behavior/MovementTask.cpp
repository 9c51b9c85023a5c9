/*
 * Holds what walking tasks share: OnStart finds and configures the mover, derived updates steer it
 * through MoveTo and HasArrived, and OnEnd halts it. The mover is remembered as a component handle
 * and fetched through GetMover at each use, so one destroyed during a run reads as null.
 */
#include "engine/behavior/MovementTask.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <spdlog/spdlog.h>

namespace engine::bt {

namespace {
// Destinations closer than this (squared) count as the same, so a target standing still is not
// re-sent to the mover every tick.
constexpr float SameDestinationSquared = 1e-10f;
}  // namespace

void MovementTask::DeclareFields(TaskFields& fields) {
    Task::DeclareFields(fields);
    fields.Add("speed", m_Speed);
    fields.Add("angularSpeed", m_AngularSpeed);
    fields.Add("arriveDistance", m_ArriveDistance);
}

void MovementTask::OnReset() {
    m_Speed = 10.0f;
    m_AngularSpeed = 120.0f;
    m_ArriveDistance = 0.2f;
    m_Mover.Reset();
}

void MovementTask::OnStart() {
    IMover* mover = GetComponent<IMover>();
    // IMover is no Component, hence the cross-cast; a null mover clears the handle left by an
    // earlier run.
    m_Mover = dynamic_cast<engine::Component*>(mover);
    if (!mover) {
        if (!m_ReportedMissingMover) {
            const engine::GameObject* object = GetGameObject();
            spdlog::error("behavior task '{}' on '{}': the object has no mover; the task fails", GetName(),
                          object ? object->GetName() : std::string("?"));
            m_ReportedMissingMover = true;
        }
        return;
    }
    // These fields are read once per run, so later changes reach the mover at the next start.
    mover->SetSpeed(m_Speed.Get());
    mover->SetAngularSpeed(m_AngularSpeed.Get());
    mover->SetStopped(false);
}

void MovementTask::OnEnd() {
    if (IMover* mover = GetMover()) {
        mover->SetStopped(true);
    }
}

IMover* MovementTask::GetMover() const {
    return dynamic_cast<IMover*>(m_Mover.Get());
}

bool MovementTask::MoveTo(const glm::vec3& destination) {
    IMover* mover = GetMover();
    if (!mover) {
        return false;
    }
    const glm::vec3 change = mover->GetDestination() - destination;
    // The path check matters: a mover that has finished its path still reports its old destination
    // and must be sent again.
    if (mover->HasPath() && glm::dot(change, change) < SameDestinationSquared) {
        return true;
    }
    return mover->SetDestination(destination);
}

bool MovementTask::HasArrived() const {
    const IMover* mover = GetMover();
    // A missing mover also counts as arrived, so callers needing the difference must check
    // GetMover.
    return !mover || !mover->HasPath() || mover->RemainingDistance() <= m_ArriveDistance.Get();
}

float MovementTask::GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace engine::bt
