#pragma once

#include "engine/asset/PrefabParseResult.h"
#include "framework/component/GameFrameworkComponent.h"
#include "framework/core/UserData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class Scene;
class World;
}  // namespace engine

namespace framework {

class EventComponent;
class ResourceManager;

/// The scene loader. A scene asset (".scene.json", format "tervane-scene") has the shape of a prefab
/// whose root object is the scene's root: its children are the scene's objects, and scene-wide
/// settings (render settings, navigation surface, camera rig, joystick) are components on them.
/// A load creates an engine scene, builds the objects into it, makes it the active scene and fires
/// a scene load success event; a missing or broken asset fires a failure naming file and field.
class SceneComponent final : public GameFrameworkComponent {
public:
    /// The top-level "format" value of a scene asset.
    static constexpr const char* FormatName = "tervane-scene";

    SceneComponent(engine::World& world, ResourceManager& resources,
                   const engine::ComponentRegistry& registry, EventComponent& events)
        : m_World(world), m_Resources(resources), m_Registry(registry), m_Events(events) {}

    /// Reads a scene asset's text as the prefab of its root object, checked against `registry`; the
    /// errors name the asset and the field (or the line and column of a syntax error).
    static engine::PrefabParseResult ParseScene(std::string_view text, const std::string& assetName,
                                                const engine::ComponentRegistry& registry);

    /// Starts loading a scene; the result arrives as an event on a later frame.
    void LoadScene(const std::string& sceneAssetName, int priority, UserData userData);
    /// Unloads a loaded scene (its objects are destroyed); a scene still loading is cancelled.
    void UnloadScene(const std::string& sceneAssetName);
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;

private:
    void OnSceneText(const std::string& assetName, const std::string& text, float duration,
                     const UserData& userData);
    void Fail(const std::string& assetName, const std::string& message, const UserData& userData);

    struct LoadedScene {
        std::string assetName;
        engine::Scene* scene = nullptr;
    };

    engine::World& m_World;
    ResourceManager& m_Resources;
    const engine::ComponentRegistry& m_Registry;
    EventComponent& m_Events;
    std::vector<LoadedScene> m_Loaded;
    std::vector<std::string> m_Loading;
};

}  // namespace framework
