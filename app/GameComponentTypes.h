#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tervane {

/// Registers the game's prefab component types (markers, form logics) in the registry.
void RegisterGameComponentTypes(engine::ComponentRegistry& registry);

}  // namespace tervane
