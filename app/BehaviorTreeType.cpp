/*
 * Turns a prefab's tree name into a running behaviour tree component. The registered callback
 * reads the name, gets the parsed asset through a lookup that loads it on first use, and hands
 * that asset to a new component. The task registry is filled in the constructor because the loader
 * parses against it. Failures come back as text and end up as errors on the prefab's "tree" field.
 */
#include "app/BehaviorTreeType.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TreeAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "enemy/EnemyTaskTypes.h"
#include "framework/resource/ResourceManager.h"

#include <nlohmann/json.hpp>

namespace tervane {

BehaviorTreeType::BehaviorTreeType(framework::ResourceManager& resources, engine::Engine& engine)
    : m_Resources(resources), m_Engine(engine) {
    m_Tasks.RegisterBuiltins();
    EnemyTaskTypes::Register(m_Tasks);
}

const engine::bt::TreeAsset* BehaviorTreeType::Find(const std::string& name, std::string& error) {
    if (auto found = m_Trees.find(name); found != m_Trees.end()) {
        return found->second.get();
    }
    std::string assetName = "Assets/GameMain/Resources_Release/Behaviors/";
    assetName.append(name).append(".tree.json");
    auto read = m_Resources.ReadAssetNow(assetName);
    if (!read.Ok()) {
        error = read.error;
        return nullptr;
    }
    engine::bt::TreeAssetLoader loader(m_Tasks);
    auto parsed = loader.Parse(read.bytes, assetName);
    if (!parsed.Ok()) {
        error = parsed.ErrorText();
        return nullptr;
    }
    // Stored only after a successful parse, so a failed name leaves no null entry behind and is
    // read again on the next request. Nothing here removes entries, so the returned pointer lives
    // as long as this object.
    auto& slot = m_Trees[name];
    slot = std::make_unique<engine::bt::TreeAsset>(std::move(*parsed.asset));
    return slot.get();
}

void BehaviorTreeType::Register(engine::ComponentRegistry& registry) {
    // The callback captures `this`, so this object must outlive every use the registry makes of
    // it.
    registry.Register("BehaviorTree", [this](engine::GameObject& target, const nlohmann::json& settings,
                                             engine::PrefabReadContext& context) {
        engine::JsonFields::CheckKnownFields(settings, {"tree"}, context);
        const std::string name = engine::JsonFields::ReadString(settings, "tree", "", context);
        if (name.empty()) {
            context.AddError("tree", "names no tree asset");
            return false;
        }
        std::string error;
        const engine::bt::TreeAsset* asset = Find(name, error);
        if (asset == nullptr) {
            context.AddError("tree", error);
            return false;
        }
        auto* tree = target.AddComponent<engine::bt::BehaviorTree>(&m_Engine.GetTime(), &m_Engine.GetRandom());
        tree->SetTreeAsset(*asset);
        return true;
    });
}

}  // namespace tervane
