/*
 * Drives the rider's body along its forward for as long as the behaviour is enabled. The direction
 * is read again on each step, so turning the rider bends the dash.
 */
#include "player/DashSkill.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/RiderBody.h"

#include <spdlog/spdlog.h>

namespace tervane {

void DashSkill::Awake() {
    cachedTransform = GetTransform();
    cachedRigidbody = GetGameObject()->GetComponent<RiderBody>();
    if (cachedRigidbody == nullptr) {
        spdlog::warn("DashSkill on '{}': no rider body to drive", GetGameObject()->GetName());
    }
}

void DashSkill::OnEnable() {
    // Sets the velocity at once instead of waiting for the next physics step.
    Drive();
}

void DashSkill::FixedUpdate() {
    Drive();
}

void DashSkill::OnDisable() {
    if (cachedRigidbody != nullptr) {
        // Without this the body would keep the last dash velocity.
        cachedRigidbody->SetVelocity(glm::vec3(0.0f));
    }
}

void DashSkill::Drive() {
    if (cachedRigidbody != nullptr) {
        cachedRigidbody->SetVelocity(cachedTransform->Forward() * speed);
    }
}

}  // namespace tervane
