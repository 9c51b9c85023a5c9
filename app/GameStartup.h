#pragma once

#include "engine/input/InputState.h"
#include "sdk/TestAdsSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace ui {
class UiEventSystem;
}
class Engine;
class IHaptics;
class NavigationSystem;
class PhysicsSystem;
}  // namespace engine
namespace framework {
class FrameworkRoot;
}

namespace tervane {

class BehaviorTreeType;
class GameFeedbackSink;

/// What a run of the game is started with.
struct StartupOptions {
    bool headless = false;
    std::filesystem::path dataDirectory;            ///< where the settings store lives
    std::vector<std::filesystem::path> assetRoots;  ///< searched in order
    std::uint64_t seed = 1;                         ///< the game's random source
    std::string languageOverride;                   ///< a language name replacing the device's; empty: none
    std::vector<std::string> preferredLocales;      ///< the device's locales, most preferred first
    bool readAssetsOnWorkerThread = true;
    /// Enemy camps per level instead of the game's own count; for benchmarks of crowded levels,
    /// which no command-line flag offers.
    std::optional<int> campCount;
    TestAdsSettings ads;  ///< how the offline test ads behave (`--ads`)
};

/// Builds a whole run: the engine root, the framework's entry object with every service, the
/// game's components, the filled `GameEntry`, and the procedures started at the launch.
/// Destroying it tears everything down and empties `GameEntry` (tests start many runs).
class GameStartup {
public:
    explicit GameStartup(const StartupOptions& options);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    engine::Engine& Engine() { return *m_Engine; }
    engine::PhysicsSystem& Physics() { return *m_Physics; }
    /// The player's input: the window fills it each frame (headless runs leave it idle).
    engine::InputState& Input() { return m_Input; }
    framework::FrameworkRoot& Framework() { return *m_Framework; }
    /// Where the frame's pointer events reach the forms (and what tells whether the UI takes a point).
    engine::ui::UiEventSystem& UiEvents() { return *m_UiEvents; }

    /// Haptic pulses go to `haptics` (the window's controller rumble), which must outlive the run;
    /// without any they are only logged.
    void SetHaptics(engine::IHaptics* haptics);

    /// Runs one frame of `deltaSeconds` of wall-clock time.
    void Step(float deltaSeconds);

private:
    void AddFrameworkServices(const StartupOptions& options);
    void AddGameComponents(const StartupOptions& options);
    void StartProcedures();

    void BakeNavigation();

    void RouteInputToForms();
    // Whether the UI takes a press at that point: it lies over the UI now, or the UI took it this frame.
    bool IsPointerOverUi(glm::vec2 position);

    std::filesystem::path m_DataDirectory;
    engine::InputState m_Input;
    std::unique_ptr<engine::ui::UiEventSystem> m_UiEvents;
    std::vector<glm::vec2> m_PressesTakenByUi;  // this frame's presses that landed on the UI
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::NavigationSystem> m_Navigation;
    std::unique_ptr<engine::PhysicsSystem> m_Physics;
    std::unique_ptr<BehaviorTreeType> m_Trees;
    std::unique_ptr<framework::FrameworkRoot> m_Framework;
    // Outlives the world, whose feedback players still stop their effects on it as they go.
    std::unique_ptr<GameFeedbackSink> m_FeedbackSink;
    std::uint64_t m_SceneLoadedSubscription = 0;
};

/// The environment variable that carries the install-attribution key.
inline constexpr const char* AttributionKeyVariable = "TERVANE_ATTRIBUTION_KEY";

/// The folder where the game keeps the player's settings when no --data-dir is given.
std::filesystem::path DefaultDataDirectory();

/// Asset roots used when no --assets is given: those installed beside the executable
/// (bin/../share/tervane/assets), else the source tree's and the build's, else the install prefix's.
std::vector<std::filesystem::path> DefaultAssetRoots();

}  // namespace tervane
