/*
 * Gives game entities their common start: the animation player is cached once at init, and every
 * show replaces the record and applies its placement.
 */
#include "entity/Entity.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "entity/EntityExtension.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"

namespace tervane {

void Entity::OnInit(const framework::UserData& userData) {
    EntityLogic::OnInit(userData);
    // Inactive children are searched as well, so a player on a hidden part is found.
    m_CachedAnimator = GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>(true);
}

void Entity::OnShow(const framework::UserData& userData) {
    EntityLogic::OnShow(userData);
    // Assigned before the test, so a show without an EntityData record also drops the previous one
    // and leaves the transform as it was.
    m_EntityData = RecordAs<EntityData>(userData);
    if (!m_EntityData) {
        return;
    }
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(m_EntityData->Position());
    transform->SetLocalRotation(m_EntityData->Rotation());
    transform->SetLocalScale(m_EntityData->Scale());
}

void Entity::HideSelf() {
    auto* entities = GameEntry::Entity();
    // The manager is asked by id, which makes a repeated hide, or one without an entity component,
    // do nothing.
    if (entities == nullptr || !entities->HasEntity(Id())) {
        return;
    }
    EntityExtension::HideEntity(*entities, this);
}

}  // namespace tervane
