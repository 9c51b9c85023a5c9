#include "engine/behavior/Flee.h"

#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace engine::bt {

namespace {
constexpr float MinimumLength = 1e-5f;
constexpr float ResendShare = 0.25f;
}  // namespace

void Flee::DeclareFields(TaskFields& fields) {
    MovementTask::DeclareFields(fields);
    fields.Add("target", m_Target);
    fields.Add("fleeDistance", m_FleeDistance);
    fields.Add("lookAheadDistance", m_LookAheadDistance);
}

void Flee::OnReset() {
    MovementTask::OnReset();
    m_Target = nullptr;
    m_FleeDistance = 20.0f;
    m_LookAheadDistance = 5.0f;
}

TaskStatus Flee::OnUpdate() {
    IMover* mover = GetMover();
    const engine::GameObject* target = m_Target.Get();
    if (!mover || !target) {
        return TaskStatus::Failure;
    }
    const glm::vec3 here = mover->Position();
    const glm::vec3 there = target->GetTransform()->GetPosition();
    const glm::vec3 away(here.x - there.x, 0.0f, here.z - there.z);
    const float distance = glm::length(away);
    if (distance > m_FleeDistance.Get()) {
        return TaskStatus::Success;
    }
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (distance > MinimumLength) {
        direction = away / distance;
    } else {
        // Standing right on the target gives no direction; run the way the object faces.
        const glm::vec3 forward = GetTransform()->Forward();
        const glm::vec3 flat(forward.x, 0.0f, forward.z);
        if (glm::length(flat) > MinimumLength) {
            direction = glm::normalize(flat);
        }
    }
    const glm::vec3 goal = here + direction * m_LookAheadDistance.Get();
    // The goal runs ahead with the object; it is sent again only once it has moved by a quarter of
    // the look-ahead (the way turned by about 15 degrees, or a quarter of the way run): every new
    // goal costs a search of the mesh and a new path.
    const glm::vec3 drift = goal - mover->GetDestination();
    const float resend = ResendShare * m_LookAheadDistance.Get();
    if (mover->HasPath() && glm::dot(drift, drift) < resend * resend) {
        return TaskStatus::Running;
    }
    return MoveTo(goal) ? TaskStatus::Running : TaskStatus::Failure;
}

}  // namespace engine::bt
