/*
 * Connects prefab type names to component construction: each registered factory reads its settings
 * from JSON, looks up the physics system through a weak handle and adds the component to the
 * target object. The four types share one template and differ only in component and settings type.
 * A factory returns false, with nothing added, when the settings are bad or the system is gone.
 */
#include "engine/physics/components/PhysicsComponentTypes.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/core/Object.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/PhysicsComponentJson.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

template <class TComponent, class TSettings>
void RegisterPhysicsComponent(ComponentRegistry& registry, const char* typeName, PhysicsSystem& system) {
    // Captures a handle because the factory may be called after the system is gone, when a
    // captured reference would dangle.
    registry.Register(
        typeName, [system = Handle<PhysicsSystem>(&system)](
                      GameObject& target, const nlohmann::json& settings, PrefabReadContext& context) {
            // Starts from the struct's defaults, which absent fields keep; TSettings also selects
            // the FromJson overload.
            TSettings read;
            if (!FromJson(settings, read, context)) {
                return false;
            }
            PhysicsSystem* live = system.Get();
            if (live == nullptr) {
                context.AddError("the physics system this component type was registered with is gone");
                return false;
            }
            target.AddComponent<TComponent>(*live, read);
            return true;
        });
}

}  // namespace

void RegisterPhysicsComponentTypes(ComponentRegistry& registry, PhysicsSystem& system) {
    RegisterPhysicsComponent<Rigidbody, RigidBodySettings>(registry, "Rigidbody", system);
    RegisterPhysicsComponent<BoxCollider, BoxColliderSettings>(registry, "BoxCollider", system);
    RegisterPhysicsComponent<SphereCollider, SphereColliderSettings>(registry, "SphereCollider", system);
    RegisterPhysicsComponent<CapsuleCollider, CapsuleColliderSettings>(registry, "CapsuleCollider", system);
}

}  // namespace engine
