#pragma once

#include "engine/asset/ComponentRegistry.h"
#include "framework/component/ComponentDirectory.h"
#include "framework/reference/ReferencePool.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace framework {

/// How the framework is started.
struct FrameworkSettings {
    std::vector<std::filesystem::path> assetRoots;  ///< searched in order
    bool readAssetsOnWorkerThread = true;
};

/// Builds the framework's entry object with every service component on it, registers them in
/// the component directory, and hooks the framework's per-frame update into the engine:
/// events fired during the previous frame, state machines, entities, the current procedure,
/// then the loaders (resources, tables, scenes, forms, sounds).
/// The root owns the reference pool and must outlive nothing but the entry object, which it
/// destroys first.
class FrameworkRoot {
public:
    FrameworkRoot(engine::Engine& engine, const FrameworkSettings& settings);
    ~FrameworkRoot();
    FrameworkRoot(const FrameworkRoot&) = delete;
    FrameworkRoot& operator=(const FrameworkRoot&) = delete;

    /// The object that carries every framework and game component; lives in the persistent scene.
    engine::GameObject* EntryObject() const { return m_EntryObject; }
    const ComponentDirectory& Directory() const { return m_Directory; }
    ReferencePool& Pool() { return m_Pool; }
    /// The prefab component types; the engine's, the framework's and the game's register here.
    engine::ComponentRegistry& Components() { return m_Components; }
    engine::Engine& Engine() { return m_Engine; }

    /// Adds a component to the entry object and registers it in the directory.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

private:
    void UpdateFramework();

    engine::Engine& m_Engine;
    ReferencePool m_Pool;
    engine::ComponentRegistry m_Components;
    ComponentDirectory m_Directory;
    engine::GameObject* m_EntryObject = nullptr;
    engine::GameObject* m_UIRoot = nullptr;
    bool m_Alive = true;
};

}  // namespace framework

#include "engine/scene/GameObject.h"

namespace framework {

template <class T, class... Args>
T* FrameworkRoot::AddComponent(Args&&... args) {
    T* component = m_EntryObject->AddComponent<T>(std::forward<Args>(args)...);
    m_Directory.Register(component);
    return component;
}

}  // namespace framework
