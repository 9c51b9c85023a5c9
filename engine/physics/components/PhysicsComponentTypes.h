#pragma once

namespace engine {

class ComponentRegistry;
class PhysicsSystem;

/// Registers "Rigidbody", "BoxCollider", "SphereCollider" and "CapsuleCollider" as prefab component
/// types whose components belong to `system`. The factories keep a weak handle to it: instances
/// built after the system is gone fail with an error naming the component.
void RegisterPhysicsComponentTypes(ComponentRegistry& registry, PhysicsSystem& system);

}  // namespace engine
