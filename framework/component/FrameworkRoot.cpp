#include "framework/component/FrameworkRoot.h"

#include "engine/asset/PrefabDocument.h"
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/SceneComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIComponent.h"

namespace framework {

FrameworkRoot::FrameworkRoot(engine::Engine& engine, const FrameworkSettings& settings) : m_Engine(engine) {
    engine::World& world = engine.GetWorld();
    m_EntryObject = world.CreateGameObject("GameFramework", nullptr, world.GetPersistentScene());

    // Dependencies first; the game's registry reads them by type, so their order here is free.
    AddComponent<BaseComponent>(engine.GetTime());
    auto* events = AddComponent<EventComponent>(m_Pool);
    AddComponent<DataNodeComponent>();
    AddComponent<FsmComponent>();
    AddComponent<ProcedureComponent>();
    auto* resources = AddComponent<ResourceComponent>(
        ResourceManagerSettings{.readOnWorkerThread = settings.readAssetsOnWorkerThread});
    for (const auto& root : settings.assetRoots) {
        resources->AddAssetRoot(root);
    }
    AddComponent<DataTableComponent>(*resources, *events);
    AddComponent<EntityComponent>(world, *resources, m_Components, *events);
    AddComponent<SceneComponent>(world, *resources, m_Components, *events);
    // Forms are prefabs whose root carries the form's logic.
    m_UIRoot = world.CreateGameObject("UI Root", nullptr, world.GetPersistentScene());
    AddComponent<UIComponent>(
        *m_UIRoot->GetTransform(), *resources,
        [this](const std::string& assetName, const std::string& text, engine::Transform* parent,
               std::string& error) -> engine::GameObject* {
            auto parsed = engine::PrefabDocument::Parse(text, assetName, m_Components);
            if (!parsed.Ok()) {
                error = parsed.ErrorText();
                return nullptr;
            }
            std::vector<std::string> errors;
            engine::GameObject* root =
                parsed.document->Instantiate(m_Engine.GetWorld(), parent, nullptr, &errors);
            if (root == nullptr) {
                for (const auto& line : errors) {
                    error += error.empty() ? "" : "; ";
                    error += line;
                }
            }
            return root;
        },
        *events);
    AddComponent<DebuggerComponent>();
    AddComponent<DownloadComponent>();
    AddComponent<FileSystemComponent>();
    AddComponent<NetworkComponent>();
    AddComponent<ObjectPoolComponent>();
    AddComponent<WebRequestComponent>();

    engine.AddFrameSystem("framework", [this] { UpdateFramework(); });
}

FrameworkRoot::~FrameworkRoot() {
    m_Alive = false;
    // The components borrow the reference pool; they go before it does.
    if (auto* procedures = m_Directory.Get<ProcedureComponent>()) {
        procedures->Shutdown();
    }
    m_Engine.GetWorld().DestroyImmediate(m_EntryObject);
    m_EntryObject = nullptr;
    m_Engine.GetWorld().DestroyImmediate(m_UIRoot);
    m_UIRoot = nullptr;
}

void FrameworkRoot::UpdateFramework() {
    if (!m_Alive) {
        return;
    }
    const engine::Time& time = m_Engine.GetTime();
    const float elapsed = time.DeltaTime();
    const float realElapsed = time.UnscaledDeltaTime();
    // Finished reads first, so what they fire counts as fired before this frame's events.
    m_Directory.Get<ResourceComponent>()->Update();
    m_Directory.Get<DataTableComponent>()->Tick();
    m_Directory.Get<EventComponent>()->Update(elapsed, realElapsed);
    m_Directory.Get<FsmComponent>()->Update(elapsed, realElapsed);
    m_Directory.Get<EntityComponent>()->Update(elapsed, realElapsed);
    m_Directory.Get<ProcedureComponent>()->Update(elapsed, realElapsed);
    m_Directory.Get<UIComponent>()->Update(elapsed, realElapsed);
}

}  // namespace framework
