#pragma once

#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAsset.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine
namespace framework {
class ResourceManager;
}

namespace tervane {

/// The "BehaviorTree" prefab component type: `{"type": "BehaviorTree", "tree": "EnemyHorseman"}` adds a
/// behaviour tree built from "Assets/GameMain/Resources_Release/Behaviors/EnemyHorseman.tree.json",
/// ticking on the game clock with the game's random source. Tree assets are read and checked once
/// and kept; a missing or broken tree is a prefab error naming the tree file and the field.
class BehaviorTreeType {
public:
    BehaviorTreeType(framework::ResourceManager& resources, engine::Engine& engine);
    void Register(engine::ComponentRegistry& registry);

    const engine::bt::TaskRegistry& Tasks() const { return m_Tasks; }

private:
    /// The parsed tree of that name, or null with the reason in `error`.
    const engine::bt::TreeAsset* Find(const std::string& name, std::string& error);

    framework::ResourceManager& m_Resources;
    engine::Engine& m_Engine;
    engine::bt::TaskRegistry m_Tasks;
    std::map<std::string, std::unique_ptr<engine::bt::TreeAsset>> m_Trees;
};

}  // namespace tervane
