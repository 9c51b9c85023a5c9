/*
 * Resolves an owner id and a descendant name into the transform path that the entity manager
 * attaches by.
 */
#include "entity/CharacterModelAttach.h"

#include "engine/scene/TransformUtility.h"
#include "entity/Entity.h"
#include "entity/EntityExtension.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void CharacterModelAttach::AttachToOwner(Entity* model, int32_t ownerId, const std::string& attachPoint) {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) {
        return;
    }
    Entity* owner = EntityExtension::GetGameEntity(*entities, ownerId);
    // The owner's transform is needed for the path search, so an owner that is not shown ends the
    // attempt with a warning.
    if (owner == nullptr) {
        spdlog::warn("Model {}: its owner {} is not shown; not attached", model->Id(), ownerId);
        return;
    }
    const auto path = engine::TransformUtility::FindChildPath(owner->GetTransform(), attachPoint);
    // A name that is not found does not cancel the attach; an empty path is passed on instead.
    EntityExtension::AttachEntity(*entities, model, ownerId, path.value_or(std::string()), {});
}

}  // namespace tervane
