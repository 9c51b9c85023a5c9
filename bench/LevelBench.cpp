#include "app/Autoplay.h"
#include "app/GameStartup.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
const bool s_Quiet = [] {
    spdlog::set_level(spdlog::level::warn);
    return true;
}();

constexpr float FrameDelta = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

std::filesystem::path FreshDataDirectory(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::unique_ptr<tervane::GameStartup> StartGame(const std::filesystem::path& data,
                                                std::optional<int> campCount) {
    tervane::StartupOptions options;
    options.headless = true;
    options.dataDirectory = data;
    options.assetRoots = tervane::DefaultAssetRoots();
    options.readAssetsOnWorkerThread = false;
    options.seed = 1;
    options.campCount = campCount;
    return std::make_unique<tervane::GameStartup>(options);
}

bool InMain() {
    return dynamic_cast<tervane::ProcedureMain*>(tervane::GameEntry::Procedure()->CurrentProcedure()) !=
           nullptr;
}

// The level is there to be started: the menu is over it, the rider has its models and every camp
// has shown its leader.
bool Playable() {
    if (!InMain() || !tervane::UIExtension::HasUIForm(tervane::UIFormId::MenuMainForm)) {
        return false;
    }
    auto* player = tervane::GameEntry::DataNode()
                       ->GetData(tervane::Constant::DataNode::PlayerEntityLogic)
                       .GetObject<tervane::Player>();
    auto* game = tervane::GameEntry::Game();
    return player != nullptr && player->IsResReady() && game->GetEnemyGroupCount() >= game->GetCampCount();
}

// A frame of play: the level has started and is not yet won.
bool InPlay() {
    auto* settle = tervane::GameEntry::Settle();
    return InMain() && settle->IsGaming() && !settle->IsSuccess();
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// One iteration is one frame of play under the autoplay, timed alone; the frames between levels
// (settlement, change of scene, menu) run untimed. Argument: the camps per level (5 is the game's own).
void BM_LevelFrameUnderAutoplay(benchmark::State& state) {
    const int camps = static_cast<int>(state.range(0));
    auto game =
        StartGame(FreshDataDirectory("tervane-bench-level-" + std::to_string(camps)),
                  camps == tervane::GameComponent::CampCount ? std::nullopt : std::optional<int>(camps));
    tervane::app::Autoplay autoplay(*game);
    std::vector<double> frameSeconds;
    int enemies = 0;
    for (auto _ : state) {
        for (int guard = 0; guard < 100000; ++guard) {
            autoplay.BeforeFrame();
            const auto start = Clock::now();
            game->Step(FrameDelta);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (InPlay()) {
                state.SetIterationTime(seconds);
                frameSeconds.push_back(seconds);
                enemies = std::max(enemies, tervane::GameEntry::Game()->GetEnemyGroupCount());
                break;
            }
        }
    }
    state.counters["median_us"] = Percentile(frameSeconds, 0.5) * 1e6;
    state.counters["p95_us"] = Percentile(frameSeconds, 0.95) * 1e6;
    state.counters["enemies"] = enemies;
}
BENCHMARK(BM_LevelFrameUnderAutoplay)
    ->ArgName("camps")
    ->Arg(5)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameUnderAutoplay)
    ->ArgName("camps")
    ->Arg(20)
    ->Arg(100)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameUnderAutoplay)
    ->ArgName("camps")
    ->Arg(500)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// From GotoMenu() on a playable level to the next level playable: the work of the frames in between
// (the time is the sum of their steps). Most of those frames only wait out the 0.5 s cover and the
// 1.5 s fade; what the benchmark shows is the loading and setting up done besides.
void BM_LevelChange(benchmark::State& state) {
    auto game = StartGame(FreshDataDirectory("tervane-bench-level-change"), std::nullopt);
    for (int frame = 0; frame < 5000 && !Playable(); ++frame) {
        game->Step(FrameDelta);
    }
    if (!Playable()) {
        state.SkipWithError("the first level never became playable");
        return;
    }
    std::int64_t frames = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        tervane::GameEntry::Procedure()->GetProcedure<tervane::ProcedureMain>()->GotoMenu();
        double work = 0.0;
        bool left = false;
        frames = 0;
        while (frames < 5000 && !(left && Playable())) {
            const auto start = Clock::now();
            game->Step(FrameDelta);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            work += seconds;
            slowest = std::max(slowest, seconds);
            left = left || !InMain();
            ++frames;
        }
        state.SetIterationTime(work);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["gameSeconds"] = static_cast<double>(frames) * FrameDelta;
    state.counters["slowestFrame_ms"] = slowest * 1e3;
}
BENCHMARK(BM_LevelChange)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
