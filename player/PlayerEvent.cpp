#include "player/PlayerEvent.h"

#include "player/Player.h"

namespace tervane {

void PlayerEvent::Init(Player* owner) {
    player = owner;
}

void PlayerEvent::SetIdle() {
    if (player != nullptr) {
        player->SetTargetState(ActorState::Idle);
    }
}

void PlayerEvent::ThrowOffEnemy() {
    if (player != nullptr) {
        player->ThrowOffEvent();
    }
}

bool PlayerEvent::OnClipEvent(const std::string& function) {
    if (function == "SetIdle") {
        SetIdle();
        return true;
    }
    if (function == "ThrowOffEnemy") {
        ThrowOffEnemy();
        return true;
    }
    return false;
}

}  // namespace tervane
