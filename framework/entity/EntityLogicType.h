#pragma once

#include "engine/scene/GameObject.h"
#include "framework/entity/EntityLogic.h"

#include <concepts>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace framework {

/// The logic class an entity is shown with: its type, which pooled instances must match to be
/// reused, and how to add it to a new instance's root object.
struct EntityLogicType {
    std::type_index type = typeid(void);
    /// Adds the logic to the object and returns it; null means it could not be added.
    std::function<EntityLogic*(engine::GameObject& root)> add;

    /// The default-constructed logic class T.
    template <class T>
    requires std::derived_from<T, EntityLogic> && std::default_initializable<T>
    static EntityLogicType Of() {
        return {typeid(T), [](engine::GameObject& root) -> EntityLogic* { return root.AddComponent<T>(); }};
    }
};

}  // namespace framework
