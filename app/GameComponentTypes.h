#pragma once

#include <glm/vec2.hpp>

#include <functional>

namespace engine {
class ComponentRegistry;
class InputState;
}

namespace tervane {

/// Registers the game's prefab component types (markers, form logics) in the registry.
/// `input` feeds the joystick control placed by the main scene; `pointerOverUi` keeps it off the forms.
void RegisterGameComponentTypes(engine::ComponentRegistry& registry, const engine::InputState* input,
                                std::function<bool(glm::vec2)> pointerOverUi);

}  // namespace tervane
