// The rider in the standard level, headless: one physics step, the player's own per-frame work,
// and a whole frame of the level while the rider runs and turns. A level frame must stay below
// 100 microseconds.

#include "app/GameStartup.h"
#include "engine/input/InputState.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

/// A run of the game brought into the level and started from its menu, the rider holding the
/// key that runs and turns; null members mean the level was not reached.
struct RidingLevel {
    RidingLevel() {
        spdlog::set_level(spdlog::level::warn);
        data = std::filesystem::temp_directory_path() / "tervane-bench-rider";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        tervane::StartupOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetRoots = tervane::DefaultAssetRoots();
        options.readAssetsOnWorkerThread = false;
        game = std::make_unique<tervane::GameStartup>(options);
        using tervane::GameEntry;
        for (int i = 0; i < 1000 && dynamic_cast<tervane::ProcedureMain*>(
                                        GameEntry::Procedure()->CurrentProcedure()) == nullptr;
             ++i) {
            game->Step(FrameSeconds);
        }
        Frames(30);
        auto* menu = tervane::UIExtension::GetUIForm<tervane::MenuMainForm>(tervane::UIFormId::MenuMainForm);
        if (menu == nullptr) {
            return;
        }
        menu->OnStartButtonClick();
        game->Input().OnKeyDown(engine::Key::D);
        Frames(60);
        player = GameEntry::DataNode()
                     ->GetData(tervane::Constant::DataNode::PlayerEntityLogic)
                     .GetObject<tervane::Player>();
    }
    ~RidingLevel() {
        game.reset();
        std::filesystem::remove_all(data);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Step(FrameSeconds);
        }
    }

    std::filesystem::path data;
    std::unique_ptr<tervane::GameStartup> game;
    tervane::Player* player = nullptr;
};

// One fixed step of the level's physics world: the rider's body, the enemies' bodies and
// triggers, the lance's strike sensor.
void BM_LevelPhysicsStep(benchmark::State& state) {
    RidingLevel level;
    if (level.player == nullptr) {
        state.SkipWithError("the level did not start");
        return;
    }
    engine::PhysicsSystem& physics = level.game->Physics();
    for (auto _ : state) {
        physics.FixedStep(engine::Time::DefaultFixedDeltaTime);
    }
}
BENCHMARK(BM_LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

// The rider's own work of a frame: choosing the target state from the joystick, and the
// steering that runs with each physics step.
void BM_RiderTickAndSteer(benchmark::State& state) {
    RidingLevel level;
    if (level.player == nullptr) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        level.player->UpdateStateTick(FrameSeconds);
        level.player->Move();
    }
}
BENCHMARK(BM_RiderTickAndSteer)->Unit(benchmark::kMicrosecond);

// A whole frame of the level as the game runs it headless (physics steps, behaviour trees and
// crowd, state machines, entities, feedback, cameras, sound), the rider running and turning.
void BM_LevelFrameWhileRiding(benchmark::State& state) {
    RidingLevel level;
    if (level.player == nullptr) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        level.game->Step(FrameSeconds);
    }
}
BENCHMARK(BM_LevelFrameWhileRiding)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
