/*
 * Maps clip event names to actions on the rider, reporting through the return value whether a name
 * was recognised. The actions do nothing until `Init` has supplied a player.
 */
#include "player/PlayerEvent.h"

#include "player/CharacterFeed.h"
#include "player/Player.h"
#include "player/PlayerData.h"

#include <string_view>

namespace tervane {

void PlayerEvent::Init(Player* owner) {
    player = owner;
}

void PlayerEvent::SetIdle() {
    if (player != nullptr) {
        // Only files a request; the running state's update reads it and makes the change.
        player->SetTargetState(ActorState::Idle);
    }
}

void PlayerEvent::ThrowOffEnemy() {
    if (player != nullptr) {
        player->ThrowOffEvent();
    }
}

void PlayerEvent::PlayFeedback(const std::string& sequence) {
    PlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    if (CharacterFeed* feed = data != nullptr ? data->Feed() : nullptr) {
        feed->PlaySequence(sequence);
    }
}

bool PlayerEvent::OnClipEvent(const std::string& function) {
    constexpr std::string_view FeedbackPrefix = "Feedback.";
    // The size test refuses a bare prefix: "Feedback.Hit" plays "Hit", while "Feedback." falls
    // through and returns false.
    if (function.starts_with(FeedbackPrefix) && function.size() > FeedbackPrefix.size()) {
        PlayFeedback(function.substr(FeedbackPrefix.size()));
        return true;
    }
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
