/*
 * Forwards named feedback sequences to the feedback player on the same object, doing nothing when
 * the player is absent or the name is empty.
 */
#include "player/CharacterFeed.h"

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/GameObject.h"

namespace tervane {

// Looked up on every call, so no pointer can go stale.
engine::FeedbackPlayer* CharacterFeed::Player() const {
    return GetGameObject()->GetComponent<engine::FeedbackPlayer>();
}

void CharacterFeed::Play(const std::string& sequence) {
    if (auto* player = Player(); player != nullptr && !sequence.empty()) {
        player->Play(sequence);
    }
}

void CharacterFeed::Stop(const std::string& sequence) {
    if (auto* player = Player(); player != nullptr && !sequence.empty()) {
        player->Stop(sequence);
    }
}

}  // namespace tervane
