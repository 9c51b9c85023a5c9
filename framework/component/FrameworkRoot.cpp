#include "framework/component/FrameworkRoot.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayoutDocument.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/SceneComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIComponent.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace framework {
namespace {

// The registry entry through which the game connects a layout's bindings to its form's operations:
// the framework knows the bindings but not the game's operations. It is called on the layout's root
// with {"bindings": [{"path": ..., "event": ..., "operation": ...}, ...]} and reports what it cannot
// connect as errors.
constexpr std::string_view LayoutBindingsType = "UiLayoutBindings";

bool IsLayoutDocument(const std::string& text) {
    // A cheap look at the top-level "format" only; the layout parser checks everything else.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return false;
    }
    const auto format = json.find("format");
    return format != json.end() && format->is_string() && format->get<std::string>() == "tervane-layout";
}

void AppendError(std::string& error, const std::string& line) {
    if (!error.empty()) {
        error.append("; ");
    }
    error.append(line);
}

void CollectComponentTypes(const engine::ui::UiLayoutElement& element, std::set<std::string>& types) {
    types.insert(element.components.begin(), element.components.end());
    for (const auto& child : element.children) {
        CollectComponentTypes(child, types);
    }
}

// Builds a layout form: the game's component types come from the registry (configured with no
// settings), and the bindings go to the game's binder. Any error destroys what was built.
engine::GameObject* InstantiateLayout(engine::World& world, const engine::ComponentRegistry& registry,
                                      const std::string& assetName, const std::string& text,
                                      engine::Transform* parent, std::string& error) {
    auto parsed = engine::ui::UiLayoutDocument::Parse(text, assetName);
    if (!parsed.document) {
        for (const auto& line : parsed.errors) {
            AppendError(error, line);
        }
        return nullptr;
    }
    std::vector<std::string> errors;
    std::set<std::string> types;
    CollectComponentTypes(parsed.document->GetRoot(), types);
    engine::ui::UiComponentFactories factories;
    for (const std::string& type : types) {
        const engine::ComponentFactory* factory = registry.Find(type);
        if (factory == nullptr) {
            continue;  // reported by Instantiate, with the element
        }
        factories.emplace(type, [factory, &assetName, &errors, type](engine::GameObject& object) {
            engine::PrefabReadContext context(assetName);
            std::string path = "component ";
            path.append(type).append(" on '").append(object.GetName()).append("'");
            if (!(*factory)(object, nlohmann::json::object(), context) && !context.HasErrors()) {
                context.AddError(path + ": could not be added");
            }
            errors.insert(errors.end(), context.Errors().begin(), context.Errors().end());
        });
    }
    engine::ui::UiLayoutInstance instance = parsed.document->Instantiate(world, parent, factories);
    errors.insert(errors.end(), instance.errors.begin(), instance.errors.end());

    if (errors.empty() && instance.root != nullptr && !instance.bindings.empty()) {
        const engine::ComponentFactory* binder = registry.Find(LayoutBindingsType);
        if (binder == nullptr) {
            errors.push_back(assetName + ": the layout has bindings but the game registered no binder");
        } else {
            nlohmann::json bindings = nlohmann::json::array();
            for (const auto& bound : instance.bindings) {
                bindings.push_back({{"path", bound.binding.path},
                                    {"event", bound.binding.event},
                                    {"operation", bound.binding.operation}});
            }
            engine::PrefabReadContext context(assetName);
            (*binder)(*instance.root, nlohmann::json{{"bindings", std::move(bindings)}}, context);
            errors.insert(errors.end(), context.Errors().begin(), context.Errors().end());
        }
    }
    if (!errors.empty()) {
        if (instance.root != nullptr) {
            world.DestroyImmediate(instance.root);
        }
        for (const auto& line : errors) {
            AppendError(error, line);
        }
        return nullptr;
    }
    return instance.root;
}

}  // namespace

FrameworkRoot::FrameworkRoot(engine::Engine& engine, const FrameworkSettings& settings) : m_Engine(engine) {
    engine::World& world = engine.GetWorld();
    m_EntryObject = world.CreateGameObject("Entry", nullptr, world.GetPersistentScene());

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
    // Forms are UI layouts (or, for older assets, prefabs) whose root carries the form's logic.
    m_UIRoot = world.CreateGameObject("UI Root", nullptr, world.GetPersistentScene());
    AddComponent<UIComponent>(
        *m_UIRoot->GetTransform(), *resources,
        [this](const std::string& assetName, const std::string& text, engine::Transform* parent,
               std::string& error) -> engine::GameObject* {
            if (IsLayoutDocument(text)) {
                return InstantiateLayout(m_Engine.GetWorld(), m_Components, assetName, text, parent, error);
            }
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
    // Forms and entities say goodbye to the services they use while those are all still there:
    // the components on the entry object are destroyed in no particular order.
    if (auto* ui = m_Directory.Get<UIComponent>()) {
        ui->Shutdown();
    }
    if (auto* entities = m_Directory.Get<EntityComponent>()) {
        entities->HideAllLoadingEntities();
        entities->HideAllLoadedEntities();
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
