#pragma once

#include "engine/asset/ComponentRegistry.h"
#include "engine/scene/GameObjectSettings.h"
#include "engine/scene/TransformSettings.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

/// One object of a parsed prefab: its own settings, its components in order and its children in
/// order. Each part remembers its field path so that later errors can name it.
struct PrefabNode {
    /// One entry of "components": the type, its factory (copied from the registry at parse time) and
    /// its settings without "type".
    struct ComponentEntry {
        std::string type;
        ComponentFactory factory;
        nlohmann::json settings = nlohmann::json::object();
        std::string fieldPath;  ///< "root/children/2/components/0"
    };

    GameObjectSettings object;
    TransformSettings transform;
    std::vector<ComponentEntry> components;
    std::vector<PrefabNode> children;
    std::string fieldPath;  ///< "root" or "root/children/2"
};

}  // namespace engine
