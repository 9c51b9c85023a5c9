#include "app/GameStartup.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "flow/procedure/ProcedureSplash.h"
#include "framework/component/ServiceComponents.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
const bool s_Quiet = [] {
    spdlog::set_level(spdlog::level::warn);
    return true;
}();


std::filesystem::path FreshDataDirectory(const char* name) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Whole process, as a player starts it: exec, launch (reading and writing the store), up to the
// splash procedure's entry on the first frame, then a clean quit.
void BM_ProcessStartToSplash(benchmark::State& state) {
    const auto data = FreshDataDirectory("tervane-bench-start");
    const std::string command =
        std::string(TERVANE_BINARY) + " --headless --log-level off --max-frames 1 --data-dir " + data.string();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tervane did not exit cleanly");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToSplash)->Unit(benchmark::kMillisecond)->Iterations(20);

// In process: building the engine, the framework and the game's components, the launch, and the
// first frame that enters the splash.
void BM_InProcessStartToSplash(benchmark::State& state) {
    const auto data = FreshDataDirectory("tervane-bench-start-in");
    for (auto _ : state) {
        tervane::StartupOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetRoots = tervane::DefaultAssetRoots();
        options.readAssetsOnWorkerThread = false;
        tervane::GameStartup game(options);
        game.Step(1.0f / 60.0f);
        if (dynamic_cast<tervane::ProcedureSplash*>(tervane::GameEntry::Procedure()->CurrentProcedure()) == nullptr) {
            state.SkipWithError("the splash was not reached on the first frame");
            break;
        }
    }
}
BENCHMARK(BM_InProcessStartToSplash)->Unit(benchmark::kMillisecond);

// In process, from nothing to the main procedure entered with the level's shows asked for:
// launch, splash, resources, preload of the config, eleven tables and the dictionary, two changes
// of scene and the menu's 0.5 s cover (game time at 1/60 s frames, no waiting on the clock).
void BM_InProcessLaunchToMain(benchmark::State& state) {
    const auto data = FreshDataDirectory("tervane-bench-main");
    int frames = 0;
    for (auto _ : state) {
        tervane::StartupOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetRoots = tervane::DefaultAssetRoots();
        options.readAssetsOnWorkerThread = false;
        tervane::GameStartup game(options);
        frames = 0;
        while (dynamic_cast<tervane::ProcedureMain*>(tervane::GameEntry::Procedure()->CurrentProcedure()) == nullptr &&
               frames < 1000) {
            game.Step(1.0f / 60.0f);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_InProcessLaunchToMain)->Unit(benchmark::kMillisecond);

}  // namespace
