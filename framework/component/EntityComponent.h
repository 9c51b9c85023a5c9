#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/entity/EntityManager.h"

namespace framework {

class EventComponent;

/// The entity manager as a service: shows and hides entities built from prefab assets, pools
/// hidden instances per group, and reports each show as a show-success or show-failure event.
class EntityComponent final : public GameFrameworkComponent, public EntityManager {
public:
    EntityComponent(engine::World& world, ResourceManager& resources,
                    const engine::ComponentRegistry& registry, EventComponent& events);
    using EntityManager::Update;
};

}  // namespace framework
