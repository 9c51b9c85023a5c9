#pragma once

#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class PrefabReadContext;

/// Adds one component described by a prefab to `target` and configures it from `settings` (the
/// component's JSON object without its "type"). Errors go to `context`, whose path is the component's
/// ("root/children/2/components/0"); returning false or recording an error makes the whole
/// instantiation fail. The target's prefab root is inactive while factories run.
using ComponentFactory =
    std::function<bool(GameObject& target, const nlohmann::json& settings, PrefabReadContext& context)>;

/// The component types that prefabs may name in "components", by type name ("MeshRenderer").
/// Filled once at start-up by the systems that own the component types; read by every prefab parse.
class ComponentRegistry {
public:
    /// Makes `typeName` build components with `factory`. Refuses (false, logged) an empty name or
    /// factory, a name already taken (the first stays), and "Transform", which the node's own
    /// position, rotation and scale describe.
    bool Register(std::string typeName, ComponentFactory factory);

    /// Registers `typeName` as AddComponent<T>() followed by `configure` on the new component.
    template <class T>
    bool Register(
        std::string typeName,
        std::function<bool(T& component, const nlohmann::json& settings, PrefabReadContext& context)>
            configure) {
        static_assert(std::is_base_of_v<Component, T>, "a prefab component type must be a Component");
        if (!configure) {
            return Register(std::move(typeName), ComponentFactory());
        }
        return Register(std::move(typeName),
                        [configure = std::move(configure)](GameObject& target, const nlohmann::json& settings,
                                                           PrefabReadContext& context) {
                            return configure(*target.AddComponent<T>(), settings, context);
                        });
    }

    /// The factory of a type name, or null if none is registered; valid until the next Register.
    const ComponentFactory* Find(std::string_view typeName) const;

    /// True if the type name is registered.
    bool Has(std::string_view typeName) const { return Find(typeName) != nullptr; }

    /// Every registered type name, sorted.
    std::vector<std::string> GetTypeNames() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> m_Factories;
};

}  // namespace engine
