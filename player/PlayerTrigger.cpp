/*
 * Filters what enters the rider's trigger and turns an enemy contact into an Attack request on the
 * player, leaving the state change itself to others.
 */
#include "player/PlayerTrigger.h"

#include "engine/scene/GameObject.h"
#include "entity/EntityOutput.h"
#include "player/Player.h"

namespace tervane {

void PlayerTrigger::Init(Player* owner) {
    player = owner;
}

void PlayerTrigger::TriggerEnter(engine::Component* other) {
    // A null collider clears the remembered object, so the check below fails.
    triggerObj = other != nullptr ? other->GetGameObject() : nullptr;
    if (IsTriggerWithOutput()) {
        CheckOutput();
    }
}

bool PlayerTrigger::IsTriggerWithOutput() const {
    return triggerObj != nullptr && triggerObj->GetComponent<EntityOutput>() != nullptr;
}

void PlayerTrigger::CheckOutput() {
    // Relies on `IsTriggerWithOutput` having just passed, as neither pointer is tested again.
    if (triggerObj->GetComponent<EntityOutput>()->OutputType() == EntityOutputType::Enemy) {
        TriggerEnemy(triggerObj);
    }
}

void PlayerTrigger::TriggerEnemy(engine::GameObject*) {
    player->SetTargetState(ActorState::Attack);
}

}  // namespace tervane
