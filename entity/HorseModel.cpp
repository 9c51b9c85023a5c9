/*
 * Puts a horse model under the body that owns it and brings a rider along as a second entity.
 * Showing stores the record first, because both later steps read it: one attaches the horse at the
 * record's attach point, the other builds a rider record with the same owner id, so the rider
 * hangs on the body and not on the horse.
 */
#include "entity/HorseModel.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformUtility.h"
#include "entity/CharacterModelAttach.h"
#include "entity/CharacterModelData.h"
#include "entity/EntityExtension.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

engine::AnimationPlayer* HorseModel::GetAnimancer() const {
    return GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>();
}

bool HorseModel::SetData(const framework::UserData& userData) {
    data = RecordAs<HorseModelData>(userData);
    return data != nullptr;
}

void HorseModel::SetAttach() {
    if (!data) {
        spdlog::error("HorseModel {}: shown without a HorseModelData record; not attached", Id());
        return;
    }
    CharacterModelAttach::AttachToOwner(this, data->OwnerId(), data->AttachPoint());
}

// The rider takes its own serial id, and its attach point is a constant rather than the horse's.
// Without a record or an entity component no rider is shown, and nothing is logged.
void HorseModel::ShowHorsemanModel() {
    auto* entities = GameEntry::Entity();
    if (!data || entities == nullptr) {
        return;
    }
    auto riderData = std::make_shared<CharacterModelData>(EntityExtension::GenerateSerialId(*entities),
                                                          data->CharacterId(), data->OwnerId(),
                                                          std::string(Constant::AccessoryPoint::Horseman));
    EntityExtension::ShowCharacterModel(*entities, std::move(riderData));
}

void HorseModel::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    SetData(userData);
    SetAttach();
    ShowHorsemanModel();
}

void HorseModel::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                            const framework::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    // Done after the base call, so that nothing the base does to the transform outlasts the reset.
    engine::TransformUtility::ResetTransform(GetTransform());
}

}  // namespace tervane
