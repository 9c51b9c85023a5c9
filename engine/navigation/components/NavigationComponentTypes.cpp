/*
 * Gives the registry one factory for each navigation component. Both read their settings from JSON
 * first and add the component only when that succeeds, so a failed read leaves the target object
 * without it. The agent factory also needs a live NavigationSystem, which it looks up at each
 * call.
 */
#include "engine/navigation/components/NavigationComponentTypes.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/core/Object.h"
#include "engine/navigation/components/NavMeshAgent.h"
#include "engine/navigation/components/NavMeshAgentSettings.h"
#include "engine/navigation/components/NavMeshSurfaceBox.h"
#include "engine/navigation/components/NavMeshSurfaceBoxSettings.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

namespace engine {

void RegisterNavigationComponentTypes(ComponentRegistry& registry, NavigationSystem& system) {
    registry.Register("NavMeshSurfaceBox",
                      [](GameObject& target, const nlohmann::json& json, PrefabReadContext& context) {
                          NavMeshSurfaceBoxSettings settings;
                          if (!FromJson(json, settings, context)) {
                              return false;
                          }
                          target.AddComponent<NavMeshSurfaceBox>(settings);
                          return true;
                      });
    // The lambda can outlive the system, so it captures a handle, not the reference, which would
    // dangle.
    registry.Register(
        "NavMeshAgent", [system = Handle<NavigationSystem>(&system)](
                            GameObject& target, const nlohmann::json& json, PrefabReadContext& context) {
            NavMeshAgentSettings settings;
            if (!FromJson(json, settings, context)) {
                return false;
            }
            // Checked after the settings, so errors in the JSON are reported even when the system
            // is gone.
            NavigationSystem* live = system.Get();
            if (!live) {
                context.AddError("the navigation system these agents were registered for no longer exists");
                return false;
            }
            // The pointer was tested just above, so the constructor gets a valid reference, from
            // which the agent makes its own handle.
            target.AddComponent<NavMeshAgent>(*live, settings);
            return true;
        });
}

}  // namespace engine
