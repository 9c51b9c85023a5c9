/*
 * Turns a point name into a path below the owner and requests the attachment there. Accessories
 * call Attach when shown and SitOnPoint from their attach callback, so the local offset is cleared
 * relative to the new parent.
 */
#include "entity/AccessoryAttach.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "entity/Entity.h"
#include "entity/EntityExtension.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

std::string AccessoryAttach::PointPath(engine::Transform* owner, const std::string& pointName) {
    if (owner == nullptr) {
        return {};
    }
    // A name that is not found gives the same empty path as a null owner, without any report.
    return engine::TransformUtility::FindChildPath(owner, pointName).value_or(std::string());
}

void AccessoryAttach::Attach(Entity& accessory, int32_t ownerId, const std::string& pointName) {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) {
        return;
    }
    // The owner is needed first, because its transform is what the point name is searched under.
    Entity* owner = EntityExtension::GetGameEntity(*entities, ownerId);
    if (owner == nullptr) {
        spdlog::warn("Accessory {}: owner {} is not shown; it stays where it is", accessory.Id(), ownerId);
        return;
    }
    EntityExtension::AttachEntity(*entities, &accessory, ownerId, PointPath(owner->GetTransform(), pointName),
                                  {});
}

void AccessoryAttach::SitOnPoint(engine::Transform* transform) {
    engine::TransformUtility::ResetTransform(transform);
}

}  // namespace tervane
