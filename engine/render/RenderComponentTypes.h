#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the renderer's components as prefab and scene component types: "MeshRenderer",
/// "Camera", "Light", "ParticleSystem", and "RenderSettings" (a scene's fog, ambient and sky).
void RegisterRenderComponentTypes(ComponentRegistry& registry);

}  // namespace engine
