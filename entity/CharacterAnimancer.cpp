/*
 * Passes clip requests to a model's animation player, which is held weakly because the model can
 * go away before this driver does.
 */
#include "entity/CharacterAnimancer.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/GameObject.h"

#include <spdlog/spdlog.h>

namespace tervane {

bool CharacterAnimancer::IsReady() const {
    return animancer.Get() != nullptr;
}

void CharacterAnimancer::Init(engine::AnimationPlayer* player) {
    animancer = player;
    PlayIdle();
}

void CharacterAnimancer::Init(engine::GameObject& model) {
    // The true argument widens the search to inactive objects, so a model that is still switched
    // off can be bound.
    auto* player = model.GetComponentInChildren<engine::AnimationPlayer>(true);
    if (player == nullptr) {
        spdlog::warn("CharacterAnimancer on '{}': model '{}' has no animation player",
                     GetGameObject()->GetName(), model.GetName());
    }
    Init(player);
}

void CharacterAnimancer::Play(const engine::ClipEntry& entry) {
    // Tested before the player, so a clip the asset leaves unset is skipped silently, even while
    // no model is attached.
    if (entry.IsEmpty()) {
        return;
    }
    auto* player = animancer.Get();
    if (player == nullptr) {
        spdlog::warn("CharacterAnimancer on '{}': play request before its model is attached",
                     GetGameObject()->GetName());
        return;
    }
    player->Play(entry);
}

}  // namespace tervane
