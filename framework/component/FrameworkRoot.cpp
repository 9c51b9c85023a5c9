#include "framework/component/FrameworkRoot.h"

#include "engine/core/Engine.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/ServiceComponents.h"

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
}

void FrameworkRoot::UpdateFramework() {
    if (!m_Alive) {
        return;
    }
    const engine::Time& time = m_Engine.GetTime();
    const float elapsed = time.DeltaTime();
    const float realElapsed = time.UnscaledDeltaTime();
    m_Directory.Get<EventComponent>()->Update(elapsed, realElapsed);
    m_Directory.Get<FsmComponent>()->Update(elapsed, realElapsed);
    // TODO(entities): the entity manager's update goes here, between state machines and the
    // procedure, when the entity manager joins the framework.
    m_Directory.Get<ProcedureComponent>()->Update(elapsed, realElapsed);
    m_Directory.Get<ResourceComponent>()->Update();
    m_Directory.Get<DataTableComponent>()->Tick();
}

}  // namespace framework
