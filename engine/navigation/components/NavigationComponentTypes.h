#pragma once

namespace engine {

class ComponentRegistry;
class NavigationSystem;

/// Registers "NavMeshSurfaceBox" and "NavMeshAgent" as prefab and scene component types. Agents are
/// built for `system`, which the factories hold by handle: instantiating an agent once the system is
/// gone is an error naming the component.
void RegisterNavigationComponentTypes(ComponentRegistry& registry, NavigationSystem& system);

}  // namespace engine
