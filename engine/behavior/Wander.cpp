/*
 * Sends a mover to random points within a radius, pausing for a random time after each arrival.
 * OnStart fixes the start position and picks the first point; OnUpdate then alternates between
 * travelling and pausing. It never succeeds: it keeps running, and fails only when there is no
 * mover.
 */
#include "engine/behavior/Wander.h"

#include "engine/random/Random.h"

#include <glm/vec2.hpp>

namespace engine::bt {

namespace {
constexpr int AttemptsPerTick = 8;
constexpr double Tolerance = 1e-5;
}  // namespace

void Wander::DeclareFields(TaskFields& fields) {
    MovementTask::DeclareFields(fields);
    fields.Add("center", m_Center);
    fields.Add("centerOnStart", m_CenterOnStart);
    fields.Add("radius", m_Radius);
    fields.Add("minPause", m_MinPause);
    fields.Add("maxPause", m_MaxPause);
}

void Wander::OnReset() {
    MovementTask::OnReset();
    m_Center = glm::vec3(0.0f);
    m_CenterOnStart = true;
    m_Radius = 10.0f;
    m_MinPause = 1.0f;
    m_MaxPause = 3.0f;
}

void Wander::OnStart() {
    MovementTask::OnStart();
    IMover* mover = GetMover();
    if (!mover) {
        return;
    }
    m_StartPosition = mover->Position();
    // A first point the mover refuses is retried on the next tick, like one after a pause.
    m_Pausing = !PickDestination();
    m_PauseEndsAt = GetGameTime();
}

TaskStatus Wander::OnUpdate() {
    if (!GetMover()) {
        return TaskStatus::Failure;
    }
    // The flag keeps the pause from being drawn again on each tick spent standing at the
    // destination.
    if (!m_Pausing && HasArrived()) {
        m_Pausing = true;
        m_PauseEndsAt = GetGameTime() + GetRandom().Range(m_MinPause.Get(), m_MaxPause.Get());
    }
    // The pick comes last, so it is tried only once the pause is over. If it fails, the flag stays
    // set and the next tick tries again.
    if (m_Pausing && GetGameTime() + Tolerance >= m_PauseEndsAt && PickDestination()) {
        m_Pausing = false;
    }
    return TaskStatus::Running;
}

// Needs a mover; both callers check for one first.
bool Wander::PickDestination() {
    IMover* mover = GetMover();
    const glm::vec3 center = m_CenterOnStart.Get() ? m_StartPosition : m_Center.Get();
    engine::Random& random = GetRandom();
    for (int attempt = 0; attempt < AttemptsPerTick; ++attempt) {
        const glm::vec2 offset = random.InsideUnitCircle() * m_Radius.Get();
        // The circle's y is laid on the z axis, so the point keeps the centre's height.
        if (mover->SetDestination(center + glm::vec3(offset.x, 0.0f, offset.y))) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::bt
