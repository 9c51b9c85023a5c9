#pragma once

#include <glm/vec2.hpp>

#include <functional>

namespace engine {
class ComponentRegistry;
class IFeedbackSink;
class InputState;
}  // namespace engine

namespace tervane {

/// Registers the game's prefab component types (markers, form logics) in the registry.
/// `input` feeds the joystick control placed by the main scene; `pointerOverUi` keeps it off the forms;
/// every feedback player built from a prefab plays its steps on `feedbackSink`, which must outlive
/// them.
void RegisterGameComponentTypes(engine::ComponentRegistry& registry, const engine::InputState* input,
                                std::function<bool(glm::vec2)> pointerOverUi,
                                engine::IFeedbackSink* feedbackSink);

}  // namespace tervane
