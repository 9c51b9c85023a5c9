/*
 * Forwards velocity and sphere sweeps to the Rigidbody on the same object, which Body() finds and
 * remembers for the three public methods.
 */
#include "player/PhysicsRiderBody.h"

#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace tervane {

engine::Rigidbody* PhysicsRiderBody::Body() const {
    // The handle is null before the first lookup and again once the Rigidbody is gone, so both
    // cases search anew; while there is none, each call repeats the search.
    if (m_Body.Get() == nullptr) {
        m_Body = GetGameObject()->GetComponent<engine::Rigidbody>();
    }
    return m_Body.Get();
}

glm::vec3 PhysicsRiderBody::GetVelocity() const {
    const auto* body = Body();
    return body != nullptr ? body->GetVelocity() : glm::vec3(0.0f);
}

void PhysicsRiderBody::SetVelocity(const glm::vec3& velocity) {
    if (auto* body = Body()) {
        body->SetVelocity(velocity);
    }
}

std::vector<engine::GameObject*> PhysicsRiderBody::SphereCastAll(const glm::vec3& origin, float radius,
                                                                 const glm::vec3& direction,
                                                                 float maxDistance) const {
    std::vector<engine::GameObject*> objects;
    const auto* body = Body();
    engine::PhysicsSystem* system = body != nullptr ? body->GetSystem() : nullptr;
    if (system == nullptr) {
        return objects;
    }
    // One entry is added per hit without checking for null or repeats, so callers test the
    // pointers, as Player::IsDashCloseUp does.
    for (const engine::ColliderHit& hit : system->SphereCastAll(origin, radius, direction, maxDistance,
                                                                engine::PhysicsWorld::AllLayers, true)) {
        objects.push_back(hit.gameObject);
    }
    return objects;
}

}  // namespace tervane
