/*
 * Builds the whole running game and drives it frame by frame. The constructor creates the engine,
 * navigation, physics and framework, adds the services and then the game's components, opens the
 * static access through GameEntry and finally starts the procedures; later steps rely on earlier
 * ones, so the order matters. Each step first routes pointer input to the UI, then runs one engine
 * frame, then clears the input. Presses the UI took are remembered during the step so that the
 * joystick leaves them alone. The destructor takes things down in an order that keeps shared
 * objects alive for those that still point at them.
 */
#include "app/GameStartup.h"

#include "app/BehaviorTreeType.h"
#include "app/GameComponentTypes.h"
#include "app/MenuReadyWatch.h"
#include "enemy/DRWeapon.h"
#include "engine/audio/AudioDevice.h"
#include "engine/camera/CameraComponentTypes.h"
#include "engine/core/Engine.h"
#include "engine/navigation/components/NavMeshSurfaceBox.h"
#include "engine/navigation/components/NavigationComponentTypes.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "engine/physics/components/PhysicsComponentTypes.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/platform/BasePath.h"
#include "engine/platform/PrefPath.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiEventSystem.h"
#include "entity/AnimatorComponent.h"
#include "entity/DRColor.h"
#include "entity/DREntity.h"
#include "entity/DRMaterial.h"
#include "entity/DisplayComponent.h"
#include "entity/MaterialComponent.h"
#include "entity/SpriteAtlasComponent.h"
#include "entity/ThemeComponent.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/CoinComponent.h"
#include "flow/Constant.h"
#include "flow/DRLevel.h"
#include "flow/DRMusic.h"
#include "flow/DRScene.h"
#include "flow/DRSound.h"
#include "flow/DRUISound.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/ScoreComponent.h"
#include "flow/procedure/ProcedureChangeScene.h"
#include "flow/procedure/ProcedureInitResources.h"
#include "flow/procedure/ProcedureLaunch.h"
#include "flow/procedure/ProcedureMain.h"
#include "flow/procedure/ProcedureMenu.h"
#include "flow/procedure/ProcedurePreload.h"
#include "flow/procedure/ProcedureSplash.h"
#include "framework/component/ConfigComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/FrameworkRoot.h"
#include "framework/component/LoadEvents.h"
#include "framework/component/LocalizationComponent.h"
#include "framework/component/SceneComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SettingComponent.h"
#include "framework/component/SoundComponent.h"
#include "framework/component/UIComponent.h"
#include "framework/config/Config.h"
#include "framework/sound/SoundFileFallback.h"
#include "player/CinemachineComponent.h"
#include "player/GameFeedbackSink.h"
#include "player/InputComponent.h"
#include "player/JoystickComponent.h"
#include "player/TimeScaleEffectComponent.h"
#include "player/VibrationComponent.h"
#include "sdk/AdsComponent.h"
#include "sdk/JsonLinesAdsIncome.h"
#include "sdk/JsonLinesSdkEvent.h"
#include "sdk/SDKComponent.h"
#include "sdk/TenjinEvent.h"
#include "sdk/TestAdsProvider.h"
#include "ui/AdaptationComponent.h"
#include "ui/CharacterComponent.h"
#include "ui/DRCharacter.h"
#include "ui/DRUIForm.h"
#include "ui/SettleComponent.h"
#include "ui/TutorialComponent.h"
#include "ui/UGuiGroupHelper.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

namespace tervane {
namespace {
constexpr const char* BuildInfoAsset = "Assets/GameMain/Configs/BuildInfo.txt";
constexpr const char* DefaultDictionaryAsset = "Assets/GameMain/Configs/DefaultDictionary.xml";
constexpr const char* DefaultConfigAsset = "Assets/GameMain/Configs/DefaultConfig.txt";

// Reads the asset at once, without callbacks, because it is needed while the game is still being
// put together. A failed read is logged as a warning and gives nullopt, so startup goes on without
// the asset.
std::optional<std::string> ReadBuiltinText(framework::ResourceManager& resources, const char* assetName) {
    auto result = resources.ReadAssetNow(assetName);
    if (result.status != framework::LoadStatus::Success) {
        spdlog::warn("Built-in asset '{}' is missing: {}", assetName, result.error);
        return std::nullopt;
    }
    // The explicit move matters: `bytes` is a member of a local, so a plain return would copy the
    // text.
    return std::move(result.bytes);
}

// The default config as the launch sees it: the ads switches are needed before the preload reads it
// for everyone else. A missing or broken config (reported) leaves every switch at its default.
framework::Config ReadStartupConfig(framework::ResourceManager& resources) {
    framework::Config config;
    if (auto text = ReadBuiltinText(resources, DefaultConfigAsset)) {
        config.ParseConfig(*text, DefaultConfigAsset);
    }
    return config;
}

// A switch that is absent from the config counts as off. HasConfig is asked first, so GetBool runs
// only for keys that exist.
bool ConfigSwitch(const framework::Config& config, std::string_view key) {
    return config.HasConfig(key) && config.GetBool(key, false);
}

// The attribution key: the environment's, else the config's; empty when neither has one.
std::string AttributionKey(const framework::Config& config) {
    // A variable that is set but empty counts as not set and falls through to the config.
    if (const char* key = std::getenv(AttributionKeyVariable); key != nullptr && *key != '\0') {
        return key;
    }
    return config.HasConfig("Attribution.Key") ? config.GetString("Attribution.Key") : std::string();
}
}  // namespace

std::filesystem::path DefaultDataDirectory() {
    return engine::platform::PreferencePath("Tervane", "Tervane");
}

// Candidates are tried in order: the assets beside the binary, the source tree, the fixed install
// path. The first two are taken only if the directory exists.
std::vector<std::filesystem::path> DefaultAssetRoots() {
    // An installed game finds the assets installed beside it wherever the package put it, and
    // prefers them to a source tree that may still be on the machine.
    if (const auto binary = engine::platform::ExecutableDirectory(); !binary.empty()) {
        // Folds ".." parts by text alone, without touching the disk: a binary in /opt/game/bin
        // joined with "../share/assets" gives /opt/game/share/assets. An absolute path in the
        // macro would replace the binary's directory altogether.
        const auto installed = (binary / TERVANE_ASSETS_FROM_BINARY).lexically_normal();
        if (std::filesystem::is_directory(installed)) {
            return {installed};
        }
    }
    const std::filesystem::path source(TERVANE_SOURCE_ASSETS);
    if (std::filesystem::is_directory(source)) {
        // A run from the source tree needs two roots, since the generated assets are kept apart
        // from the authored ones.
        return {source, std::filesystem::path(TERVANE_GENERATED_ASSETS)};
    }
    // The last resort is returned unchecked; if it does not exist either, that shows only when
    // assets are read.
    return {std::filesystem::path(TERVANE_INSTALL_ASSETS)};
}

// When this returns, the first procedure has been started, but no frame has run yet; frames come
// from Step.
GameStartup::GameStartup(const StartupOptions& options) {
    m_Engine = std::make_unique<engine::Engine>(
        engine::EngineSettings{.headless = options.headless, .seed = options.seed});
    m_DataDirectory = options.dataDirectory;
    // Navigation and physics must exist before AddFrameworkServices, which dereferences both to
    // register their component types and install them in the engine.
    m_Navigation = std::make_unique<engine::NavigationSystem>();
    m_Physics = std::make_unique<engine::PhysicsSystem>();
    // Left in, the enemies' pairs among themselves would grow with the square of their number.
    m_Physics->SetLayerCollision(Constant::Layer::EnemyLayerId, Constant::Layer::EnemyLayerId, false);
    // Starts at 1, so the blocker's pairing with layer 0 is left as it was, while its pairing with
    // layers 1 to 31 is switched off.
    for (int layer = 1; layer < 32; ++layer) {
        m_Physics->SetLayerCollision(Constant::Layer::RiderBlockerLayerId, layer, false);
    }
    m_Framework = std::make_unique<framework::FrameworkRoot>(
        *m_Engine,
        framework::FrameworkSettings{.assetRoots = options.assetRoots,
                                     .readAssetsOnWorkerThread = options.readAssetsOnWorkerThread});
    // Services come first: AddGameComponents asks the SettingComponent for a saved level, and that
    // component is added and loaded here.
    AddFrameworkServices(options);
    AddGameComponents(options);
    // The registry is filled before any component's first frame and before the first procedure.
    GameEntry::Init(m_Framework->Directory());
    // The component gets a pointer to the same input that Step routes and clears, so the window,
    // the UI and the game all work from one state.
    GameEntry::Input()->SetInput(&m_Input);
    // Without a value the game component keeps its own camp count.
    if (options.campCount) {
        GameEntry::Game()->SetCampCount(*options.campCount);
    }
    // Every scene that brings walkable ground gets its navigation mesh as soon as it has loaded.
    m_SceneLoadedSubscription = GameEntry::Event()->Subscribe(
        framework::LoadSceneSuccessEventArgs::EventId(),
        [this](const void*, const framework::GameEventArgs&) { BakeNavigation(); });
    StartProcedures();
}

// The sink is shut down first but destroyed last, because feedback players in the world hold plain
// pointers to it. The framework goes before navigation and physics, since its component registry
// was given references to both.
GameStartup::~GameStartup() {
    m_FeedbackSink->Shutdown();
    m_UiEvents.reset();
    m_Framework.reset();
    m_Navigation.reset();
    m_Physics.reset();
    GameEntry::Clear();
    // The world's trees refer to their assets until the world is gone.
    m_Engine.reset();
    m_Trees.reset();
    m_FeedbackSink.reset();
}

// Does nothing if there is no vibration component. The pointer is passed on as it is, so ownership
// stays with the caller.
void GameStartup::SetHaptics(engine::IHaptics* haptics) {
    if (auto* vibration = GameEntry::Vibration()) {
        vibration->SetHaptics(haptics);
    }
}

// Advances the game by one frame. The caller fills the input before this call; routing comes first
// so that forms react to a press before the world's components see it.
void GameStartup::Step(float deltaSeconds) {
    RouteInputToForms();
    m_Engine->RunFrame(deltaSeconds);
    m_Input.BeginFrame();  // what the frame saw is spent; the window fills the next one
}

// Translates this frame's pointer events into the UI's own type and delivers them in the order
// they arrived. The input is only read here, so the same events are still there for the game when
// the frame runs.
void GameStartup::RouteInputToForms() {
    const glm::ivec2 window = m_Input.WindowSize();
    // A zero size, as before the window has reported one, is ignored and the last known size stays
    // in force.
    if (window.x > 0 && window.y > 0) {
        m_UiEvents->SetScreenSize(glm::vec2(window));
    }
    // The list covers a single step. Kept longer, an old press would block the joystick at that
    // spot.
    m_PressesTakenByUi.clear();
    for (const engine::PointerEvent& event : m_Input.PointerEvents()) {
        // Tested before ProcessPointer below, because handling the press may close the very form
        // it hit. Afterwards the same test could say that nothing was there.
        if (event.Phase == engine::PointerPhase::Down && m_UiEvents->IsPointerOverUi(event.Position)) {
            m_PressesTakenByUi.push_back(event.Position);
        }
        engine::ui::PointerInput pointer;
        switch (event.Phase) {
            case engine::PointerPhase::Down:
                pointer.action = engine::ui::PointerAction::Down;
                break;
            case engine::PointerPhase::Up:
                pointer.action = engine::ui::PointerAction::Up;
                break;
            // Phases other than Down and Up are passed on as a move.
            default:
                pointer.action = engine::ui::PointerAction::Move;
                break;
        }
        pointer.position = event.Position;
        pointer.pointerId = static_cast<int>(event.Id);
        switch (event.Button) {
            case engine::PointerButton::Secondary:
                pointer.button = engine::ui::PointerButton::Secondary;
                break;
            case engine::PointerButton::Middle:
                pointer.button = engine::ui::PointerButton::Middle;
                break;
            // A button that is neither Secondary nor Middle counts as Primary, so the UI receives
            // a definite button with every event.
            default:
                pointer.button = engine::ui::PointerButton::Primary;
                break;
        }
        pointer.isTouch = event.Kind == engine::PointerKind::Touch;
        m_UiEvents->ProcessPointer(pointer);
    }
}

// Tells the joystick whether a position belongs to the UI, now or at the start of this step. The
// comparison with remembered presses is exact, which works because both sides come from the same
// event: a press stored at (360, 900) matches only (360, 900), and any other position is judged by
// the forms open now.
bool GameStartup::IsPointerOverUi(glm::vec2 position) {
    // A button may close its form on the press (the menu's start does), before the joystick looks at
    // the same press later in the frame: that press still belongs to the UI.
    return std::find(m_PressesTakenByUi.begin(), m_PressesTakenByUi.end(), position) !=
               m_PressesTakenByUi.end() ||
           m_UiEvents->IsPointerOverUi(position);
}

// Adds the services that do not depend on the game's own components, and registers every component
// type, group and table row type. It uses the resource, event, entity, UI and data table
// components that the framework root already holds.
void GameStartup::AddFrameworkServices(const StartupOptions& options) {
    const auto& directory = m_Framework->Directory();
    auto* resources = directory.Get<framework::ResourceComponent>();
    auto* events = directory.Get<framework::EventComponent>();

    m_Framework->AddComponent<framework::ConfigComponent>(*resources, *events);
    auto* localization = m_Framework->AddComponent<framework::LocalizationComponent>(options.preferredLocales,
                                                                                     *resources, *events);
    // Text that does not parse as a language is skipped without a message, and the choice made
    // from the preferred locales stands.
    if (!options.languageOverride.empty()) {
        if (auto language = framework::TryParseLanguage(options.languageOverride)) {
            localization->OverrideSystemLanguage(*language);
            localization->SetLanguage(*language);
        }
    }

    auto* settings = m_Framework->AddComponent<framework::SettingComponent>(options.dataDirectory);
    // Loaded right away, because AddGameComponents soon asks whether a saved level exists.
    settings->Load();

    // Reduces the resource component's callbacks to the two plain functions used for sound
    // loading: one gets the bytes, the other the error message. It captures the resource component
    // as a plain pointer, so it must not be called once the framework is gone.
    auto loader = [resources](const std::string& assetName, int priority,
                              std::function<void(std::string)> onLoaded,
                              std::function<void(std::string)> onFailed) {
        framework::LoadAssetCallbacks callbacks;
        // The bytes come by value and are moved on, which spares a copy of a whole audio file.
        callbacks.success = [onLoaded](const std::string&, std::string bytes, float, const std::any&) {
            onLoaded(std::move(bytes));
        };
        callbacks.failure = [onFailed](const std::string&, framework::LoadStatus, const std::string& message,
                                       const std::any&) { onFailed(message); };
        resources->LoadAsset(assetName, priority, std::move(callbacks), {});
    };
    // Music is named ".mp3" by the game and authored as WAV or OGG: the stand-in is read instead.
    auto* sound = m_Framework->AddComponent<framework::SoundComponent>(
        engine::CreateAudioDevice(options.headless),
        framework::SoundFileFallback::Wrap(
            loader, [resources](std::string_view assetName) { return resources->HasAsset(assetName); }));
    sound->AddSoundGroup("Music", 1);
    sound->AddSoundGroup("Sound", 16);
    sound->AddSoundGroup("UISound", 4);
    // Unscaled time keeps sound updates at normal pace while the game's time scale is slowed or
    // stopped.
    m_Engine->AddFrameSystem("sound",
                             [this, sound] { sound->Update(m_Engine->GetTime().UnscaledDeltaTime()); });

    engine::RegisterRenderComponentTypes(m_Framework->Components());
    engine::RegisterNavigationComponentTypes(m_Framework->Components(), *m_Navigation);
    m_Navigation->Install(*m_Engine);
    engine::RegisterPhysicsComponentTypes(m_Framework->Components(), *m_Physics);
    m_Physics->Install(*m_Engine);
    m_Trees = std::make_unique<BehaviorTreeType>(*directory.Get<framework::ResourceComponent>(), *m_Engine);
    m_Trees->Register(m_Framework->Components());
    engine::RegisterCameraComponentTypes(m_Framework->Components(), m_Engine->GetTime());
    m_UiEvents =
        std::make_unique<engine::ui::UiEventSystem>(m_Engine->GetWorld(), glm::vec2(720.0f, 1280.0f));
    // Must exist before the registration below, which stores its raw pointer in the reader for
    // feedback players.
    m_FeedbackSink = std::make_unique<GameFeedbackSink>();
    // The UI test goes in as a lambda on `this`, so the joystick gets the answer that includes
    // presses already taken in this step, not just the forms open now.
    RegisterGameComponentTypes(
        m_Framework->Components(), &m_Input, [this](glm::vec2 position) { return IsPointerOverUi(position); },
        m_FeedbackSink.get());

    // Entity groups: instance auto-release interval (s), capacity, expiry (s), priority.
    auto* entities = directory.Get<framework::EntityComponent>();
    // All eight groups share the same limits; a group that needs its own has to leave this loop.
    for (const char* group :
         {"Character", "Misc", "Effect", "Damage", "Text", "BulletinBoard", "Weapon", "DisplayObject"}) {
        entities->AddEntityGroup(group, 60.0f, 32, 60.0f, 0);
    }
    // UI groups by depth: the level's forms, the flying coins above them, the scene-change cover, the ads.
    auto* ui = directory.Get<framework::UIComponent>();
    ui->SetUIGroupHelperFactory(UGuiGroupHelper::Factory());
    ui->AddUIGroup("Default", 0);
    ui->AddUIGroup("Effect", 1);
    ui->AddUIGroup("Cover", 2);
    ui->AddUIGroup("Ads", 3);  // the test ads and their banner, above everything and across scenes

    auto* tables = directory.Get<framework::DataTableComponent>();
    // Each row type is tied to a table name by its string, before any procedure runs and can ask
    // for the tables.
    tables->RegisterRowType<DREntity>("DREntity");
    tables->RegisterRowType<DRMusic>("DRMusic");
    tables->RegisterRowType<DRScene>("DRScene");
    tables->RegisterRowType<DRSound>("DRSound");
    tables->RegisterRowType<DRUIForm>("DRUIForm");
    tables->RegisterRowType<DRUISound>("DRUISound");
    tables->RegisterRowType<DRWeapon>("DRWeapon");
    tables->RegisterRowType<DRCharacter>("DRCharacter");
    tables->RegisterRowType<DRColor>("DRColor");
    tables->RegisterRowType<DRMaterial>("DRMaterial");
    tables->RegisterRowType<DRLevel>("DRLevel");
}

// Runs after each successful scene load. One surface anywhere in the world is enough to start a
// build, which then covers the active scene. A failed build is logged and the game carries on.
void GameStartup::BakeNavigation() {
    engine::World& world = m_Engine->GetWorld();
    if (world.FindObjectOfType<engine::NavMeshSurfaceBox>() == nullptr) {
        return;  // a scene without walkable ground (the menu) keeps no mesh
    }
    auto result = m_Navigation->BuildFromActiveScene(world);
    if (!result) {
        spdlog::error("Navigation: {}", result.Error);
    }
}

// Adds the game's components to the framework, and the ads, analytics and tutorial parts as well.
// The config is read here separately because some constructors need its switches at once.
void GameStartup::AddGameComponents(const StartupOptions& options) {
    auto& resources = *m_Framework->Directory().Get<framework::ResourceComponent>();
    const framework::Config config = ReadStartupConfig(resources);
    // Read before the launch writes the level back: no saved level means this is the first start.
    const bool firstStart = !m_Framework->Directory().Get<framework::SettingComponent>()->HasSetting(
        Constant::Setting::GameLevel);
    // Both texts are passed as optionals, so a missing file reaches the component as nullopt and
    // does not stop the launch.
    m_Framework->AddComponent<BuiltinDataComponent>(ReadBuiltinText(resources, BuildInfoAsset),
                                                    ReadBuiltinText(resources, DefaultDictionaryAsset));
    m_Framework->AddComponent<InputComponent>();
    m_Framework->AddComponent<VibrationComponent>();
    m_Framework->AddComponent<MaterialComponent>();
    m_Framework->AddComponent<SpriteAtlasComponent>();
    m_Framework->AddComponent<AnimatorComponent>();
    m_Framework->AddComponent<CinemachineComponent>();
    m_Framework->AddComponent<LevelComponent>();
    m_Framework->AddComponent<DisplayComponent>();
    m_Framework->AddComponent<CharacterComponent>();
    m_Framework->AddComponent<CoinComponent>();
    m_Framework->AddComponent<ScoreComponent>();
    auto* ads = m_Framework->AddComponent<AdsComponent>(ConfigSwitch(config, "Ads.RemoveAds"),
                                                        ConfigSwitch(config, "Ads.ForceDeleteAds"));
    // The offline providers sleep below the ads facade until it wakes them at launch.
    engine::GameObject* providers =
        m_Engine->GetWorld().CreateGameObject("TestAds", m_Framework->EntryObject()->GetTransform());
    // Switched off before the provider is added, so TestAdsProvider never joins an active object.
    providers->SetActive(false);
    auto* testAds = providers->AddComponent<TestAdsProvider>(options.ads);
    // One provider fills all four slots of the ads facade, so the different kinds of ad share its
    // state and the behaviour chosen in the options.
    ads->SetProviders(AdsProviders{testAds, testAds, testAds, testAds});
    auto* sdk = m_Framework->AddComponent<SDKComponent>();
    // The event sink, the ads income and the attribution component are all given this one path in
    // the data directory.
    const std::filesystem::path analytics = m_DataDirectory / "analytics.jsonl";
    // The analytics sinks, in the order they receive every report: the file, then the log.
    m_Framework->EntryObject()->AddComponent<JsonLinesSdkEvent>(analytics);
    m_Framework->EntryObject()->AddComponent<LogSdkEvent>();
    sdk->SetAdsIncome(m_Framework->EntryObject()->AddComponent<JsonLinesAdsIncome>(analytics));
    // The component is added even when no key was found; it then receives an empty string.
    m_Framework->EntryObject()->AddComponent<TenjinEvent>(AttributionKey(config), analytics);
    // Uses the answer taken at the top of this method, not a fresh look at the settings.
    m_Framework->EntryObject()->AddComponent<TutorialComponent>(firstStart);
    m_Framework->AddComponent<JoystickComponent>();
    m_Framework->AddComponent<TimeScaleEffectComponent>();
    m_Framework->AddComponent<ThemeComponent>();
    m_Framework->AddComponent<SettleComponent>();
    m_Framework->AddComponent<AdaptationComponent>();
    m_Framework->AddComponent<GameComponent>();
}

// Hands all procedures to the procedure component and starts the first. It needs GameEntry to be
// initialised, as it fetches both the procedure and the state machine component from there.
void GameStartup::StartProcedures() {
    std::vector<std::unique_ptr<framework::ProcedureBase>> procedures;
    procedures.push_back(std::make_unique<ProcedureLaunch>());
    procedures.push_back(std::make_unique<ProcedureSplash>());
    procedures.push_back(std::make_unique<ProcedureInitResources>());
    procedures.push_back(std::make_unique<ProcedurePreload>());
    procedures.push_back(std::make_unique<ProcedureChangeScene>());
    procedures.push_back(std::make_unique<ProcedureMenu>());
    procedures.push_back(std::make_unique<ProcedureMain>());
    auto* procedureComponent = GameEntry::Procedure();
    // Ownership of the procedures moves to the component, and they must be in place before one can
    // be started by type.
    procedureComponent->Initialize(*GameEntry::Fsm(), std::move(procedures));
    // The start is chosen by type, so the order of the list above does not decide it.
    procedureComponent->StartProcedure<ProcedureLaunch>();
    // The lambda holds the watch by shared pointer, so its state carries over from one update to
    // the next and copies of the lambda share it.
    m_Engine->AddLateSystem("menu ready", [watch = std::make_shared<MenuReadyWatch>()] { watch->Update(); });
}

}  // namespace tervane
