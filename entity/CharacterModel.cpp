/*
 * Puts a model entity under its owner: showing it stores the record and asks for the attach, and
 * the attach callback then resets the local transform. The owner has to be shown before the model,
 * since the attach is tried once per show.
 */
#include "entity/CharacterModel.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformUtility.h"
#include "entity/CharacterModelAttach.h"
#include "entity/EntityExtension.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

engine::AnimationPlayer* CharacterModel::GetAnimancer() const {
    return GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>();
}

bool CharacterModel::SetData(const framework::UserData& userData) {
    // A record of another kind clears the stored one, so an owner from an earlier show cannot be
    // used again by SetAttach.
    data = RecordAs<CharacterModelData>(userData);
    return data != nullptr;
}

void CharacterModel::SetAttach() {
    if (!data) {
        spdlog::error("CharacterModel {}: shown without a CharacterModelData record; not attached", Id());
        return;
    }
    CharacterModelAttach::AttachToOwner(this, data->OwnerId(), data->AttachPoint());
}

void CharacterModel::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    SetData(userData);
    SetAttach();
}

void CharacterModel::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                                const framework::UserData& userData) {
    // The base handles the attach first; the reset then replaces the placement that Entity::OnShow
    // took from the record.
    Entity::OnAttachTo(parent, parentTransform, userData);
    engine::TransformUtility::ResetTransform(GetTransform());
}

}  // namespace tervane
