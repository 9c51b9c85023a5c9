#include "app/Program.h"

#include "app/GameStartup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Locale.h"
#include "framework/localization/Language.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace tervane::app {
namespace {
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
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
    startup.dataDirectory = options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    startup.assetRoots = options.assetsDir.empty() ? DefaultAssetRoots()
                                                   : std::vector<std::filesystem::path>{options.assetsDir};
    startup.seed = options.seed.value_or(ClockSeed());
    startup.languageOverride = options.language;
    startup.preferredLocales = engine::platform::PreferredLocales();
    // Headless runs read assets on the game thread, so that every load ends on the same frame in
    // every run and a seeded run repeats frame for frame.
    startup.readAssetsOnWorkerThread = !options.headless;
    spdlog::info("Tervane {} starting: data in '{}', seed {}", TERVANE_VERSION, startup.dataDirectory.string(),
                 startup.seed);

    GameStartup game(startup);
    engine::Engine& engine = game.Engine();

    // Headless frames advance by a fixed delta as fast as the machine allows; a windowed run follows
    // the wall clock.
    const float fixedDelta = static_cast<float>(1.0 / options.fps);
    auto last = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (!engine.QuitRequested()) {
        if (options.maxFrames && frames >= *options.maxFrames) {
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
        game.Step(delta);
        ++frames;
    }
    spdlog::info("Tervane quits after {} frames", frames);
    return 0;
}

}  // namespace tervane::app
