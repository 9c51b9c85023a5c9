/*
 * Turns the entity manager's show results into events with this component as the sender. The
 * constructor builds both callbacks and installs them in the EntityManager base, which calls them
 * when a show request succeeds or fails.
 */
#include "framework/component/EntityComponent.h"

#include "framework/component/EntityEvents.h"
#include "framework/component/ServiceComponents.h"

#include <spdlog/spdlog.h>

namespace framework {

EntityComponent::EntityComponent(engine::World& world, ResourceManager& resources,
                                 const engine::ComponentRegistry& registry, EventComponent& events)
    : EntityManager(world, resources, registry) {
    EntityManagerCallbacks callbacks;
    // The event service is captured by reference and not kept as a member, so it must live as long
    // as these callbacks can run.
    callbacks.showSuccess = [this, &events](const ShowEntitySuccessInfo& info) {
        auto* args = events.Acquire<ShowEntitySuccessEventArgs>();
        args->SetEntity(info.entity);
        args->EntityId = info.entityId;
        args->EntityLogicType = info.logicType;
        args->AssetName = info.assetName;
        args->Duration = info.durationSeconds;
        args->UserData = info.userData;
        events.Fire(this, args);
    };
    // A failure has no entity to pass on; its event carries the group name and error message
    // instead, with the requested id to match it to the request.
    callbacks.showFailure = [this, &events](const ShowEntityFailureInfo& info) {
        auto* args = events.Acquire<ShowEntityFailureEventArgs>();
        args->EntityId = info.entityId;
        args->EntityLogicType = info.logicType;
        args->AssetName = info.assetName;
        args->EntityGroupName = info.groupName;
        args->ErrorMessage = info.errorMessage;
        args->UserData = info.userData;
        events.Fire(this, args);
    };
    SetCallbacks(std::move(callbacks));
}

}  // namespace framework
