#include "app/Program.h"

#include "app/Autoplay.h"
#include "app/GameStartup.h"
#include "app/RunRecorder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Locale.h"
#include "engine/render/GameView.h"
#include "framework/localization/Language.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace tervane::app {
namespace {
using engine::CanOpenHiddenView;
using engine::GameView;
using engine::GameViewSettings;
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A windowed run always has a view; a headless one only to take its screenshot, in a hidden window.
std::unique_ptr<GameView> OpenView(const LaunchOptions& options, std::string& error) {
    if (options.headless && options.screenshotPath.empty()) {
        return nullptr;
    }
    if (options.headless && !CanOpenHiddenView(error)) {
        return nullptr;
    }
    GameViewSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.hidden = options.headless;
    settings.vsync = !options.headless;
    return GameView::Create(settings, error);
}

enum class Screenshot { None, Pending, Written, Failed };

/// The first asset root that has the file, read whole; empty when none has it.
std::string ReadFromRoots(const std::vector<std::filesystem::path>& roots, const std::string& relative,
                          std::string* path = nullptr) {
    for (const auto& root : roots) {
        const auto candidate = root / relative;
        std::ifstream file(candidate, std::ios::binary);
        if (file) {
            if (path != nullptr) {
                *path = candidate.string();
            }
            return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        }
    }
    return {};
}
}  // namespace

void EnableUi(GameView& view, const std::vector<std::filesystem::path>& roots) {
    std::string fontPath;
    ReadFromRoots(roots, "GameMain/Fonts/MainFont.ttf", &fontPath);
    const std::string atlas = "GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI";
    const std::string json = ReadFromRoots(roots, atlas + ".atlas.json");
    const std::string png = ReadFromRoots(roots, atlas + ".png");
    std::string error;
    if (!view.EnableUi(fontPath, "SpriteAtlas_NormalUI", json, png, error)) {
        spdlog::error("The forms will not be drawn: {}", error);
    }
}

namespace {

// Draws the frame just run, takes the screenshot if this is its frame, and shows the picture.
void ShowFrame(GameView& view, engine::Engine& engine, const LaunchOptions& options, std::int64_t frame,
               Screenshot& screenshot) {
    view.Draw(engine.GetWorld(), engine.GetTime().DeltaTime());
    if (screenshot == Screenshot::Pending && frame == options.screenshotFrame) {
        std::string error;
        if (view.SaveScreenshot(options.screenshotPath, error)) {
            spdlog::info("screenshot of frame {} written to '{}'", frame, options.screenshotPath);
            screenshot = Screenshot::Written;
        } else {
            spdlog::error("screenshot of frame {} not written: {}", frame, error);
            screenshot = Screenshot::Failed;
        }
    }
    view.Present();
}
}  // namespace

int RunProgram(const LaunchOptions& options) {
    spdlog::set_level(spdlog::level::from_str(options.logLevel));
    spdlog::set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");

    if (!options.language.empty() && !framework::TryParseLanguage(options.language)) {
        std::cerr << "tervane: --lang: '" << options.language
                  << "' is not a language name (for example English or ChineseSimplified)\n";
        return 2;
    }

    StartupOptions startup;
    startup.headless = options.headless;
    startup.dataDirectory =
        options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    startup.assetRoots = options.assetsDir.empty() ? DefaultAssetRoots()
                                                   : std::vector<std::filesystem::path>{options.assetsDir};
    startup.seed = options.seed.value_or(ClockSeed());
    startup.languageOverride = options.language;
    startup.preferredLocales = engine::platform::PreferredLocales();
    // Headless runs read assets on the game thread, so that every load ends on the same frame in
    // every run and a seeded run repeats frame for frame.
    startup.readAssetsOnWorkerThread = !options.headless;
    startup.ads =
        TestAdsSettings::ForMode(TestAdsSettings::ParseMode(options.ads).value_or(TestAdsMode::Slow));
    spdlog::info("Tervane {} starting: data in '{}', seed {}", TERVANE_VERSION,
                 startup.dataDirectory.string(), startup.seed);
    for (const auto& root : startup.assetRoots) {
        spdlog::info("Assets from '{}'", root.string());
    }

    // A report that could not be written is found out before the run, not after it.
    if (std::string error;
        !options.reportPath.empty() && !RunRecorder::CheckWritable(options.reportPath, error)) {
        std::cerr << "tervane: --report: " << error << "\n";
        return 1;
    }

    // The view opens before the game so that the game starts with its window there, and closes
    // after it.
    std::string viewError;
    std::unique_ptr<GameView> view = OpenView(options, viewError);
    if (!view && !viewError.empty()) {
        std::cerr << "tervane: cannot open the game's window: " << viewError << "\n";
        return 1;
    }

    if (view) {
        EnableUi(*view, startup.assetRoots);
    }

    GameStartup game(startup);
    if (view) {
        game.SetHaptics(&view->Haptics());
    }
    engine::Engine& engine = game.Engine();
    Screenshot screenshot = options.screenshotPath.empty() ? Screenshot::None : Screenshot::Pending;
    RunRecorder recorder(startup.seed);
    // The autoplay takes the reward an ad multiplies whenever one is offered, as a player after coins would.
    std::unique_ptr<Autoplay> autoplay =
        options.autoplay ? std::make_unique<Autoplay>(game, PressAdReward) : nullptr;

    // Headless frames advance by a fixed delta as fast as the machine allows; a windowed run follows
    // the wall clock.
    const float fixedDelta = static_cast<float>(1.0 / options.fps);
    auto last = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (!engine.QuitRequested()) {
        if (options.maxFrames && frames >= *options.maxFrames) {
            recorder.SetEnd(RunRecorder::End::MaxFrames);
            break;
        }
        float delta = fixedDelta;
        if (!options.headless) {
            auto now = std::chrono::steady_clock::now();
            const std::chrono::duration<float> target(fixedDelta);
            if (now - last < target) {
                std::this_thread::sleep_for(target - (now - last));
                now = std::chrono::steady_clock::now();
            }
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (view && !view->PumpEvents(&game.Input())) {
            engine.RequestQuit();
            break;
        }
        if (autoplay) {
            autoplay->BeforeFrame();
        }
        game.Step(delta);
        ++frames;
        recorder.AfterFrame();
        if (options.levels && recorder.LevelsCompleted() >= *options.levels) {
            recorder.SetEnd(RunRecorder::End::Levels);
            spdlog::info("{} levels won: quitting", recorder.LevelsCompleted());
            break;
        }
        if (view) {
            ShowFrame(*view, engine, options, frames, screenshot);
        }
    }
    spdlog::info("Tervane quits after {} frames", frames);
    int exitCode = 0;
    if (!options.reportPath.empty()) {
        if (engine.QuitRequested()) {
            recorder.SetEnd(RunRecorder::End::Quit);
        }
        if (std::string error; !recorder.Write(options.reportPath, error)) {
            std::cerr << "tervane: --report: " << error << "\n";
            exitCode = 1;
        }
    }
    // A screenshot asked for and not delivered fails the run, so that scripts notice.
    if (screenshot == Screenshot::Pending) {
        std::cerr << "tervane: no screenshot written: the run ended before frame " << options.screenshotFrame
                  << "\n";
    }
    return screenshot == Screenshot::Pending || screenshot == Screenshot::Failed ? 1 : exitCode;
}

}  // namespace tervane::app
