#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tervane {

/// Registers what the game's form layouts name: every form logic by its class name, "CommonButton",
/// and "UiLayoutBindings", the binder that connects a layout's bindings to its form's operations
/// (an unknown operation, element or event is a load error naming the asset and the element path).
/// Names already registered are left as they are.
void RegisterUIComponentTypes(engine::ComponentRegistry& registry);

}  // namespace tervane
