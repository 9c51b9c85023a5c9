#include "app/GameStartup.h"
#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <time.h>

// The picture's cost at the reference resolution (720 x 1280), run headless with SDL's offscreen
// driver (Mesa's software GLES when there is no GPU, so the figures are the CPU's).
//
// Frame time. Each iteration draws one empty frame (clear and swap, nothing else) and one scene
// frame on the same window, each waited for with glFinish, so that both figures come from the same
// run under the same machine load; their ratio is what the scene costs over the bare frame. The
// benchmark's own time is the scene frame's.
//
// Renderer CPU. The game thread's CPU time (CLOCK_THREAD_CPUTIME_ID) inside the draw call, before
// the swap and the glFinish. On llvmpipe that still holds the driver's vertex shading and binning,
// which run on the calling thread, so it overstates our work. Run with GALLIUM_NOOP=1 (Mesa then
// drops every command after its GL front end; scripts/bench does this in a second run) and cpu_ms is
// our own work (culling, sorting, draw lists, UI batches, uniform and buffer calls) plus the GL API's
// own checks: the figure that bounds a frame on a phone, whose GPU draws while the CPU goes on.
//
// Whole-frame CPU. frame_cpu_ms and empty_cpu_ms are the game thread's CPU time over the whole scene
// and empty frame, swap and glFinish included. Run with LP_NUM_THREADS=0 (llvmpipe then rasterises
// on the calling thread) and they are all the work of the frame on one core: a figure that, unlike
// the wall-clock ones, hardly moves with what else the machine is running.
//
// Set TERVANE_BENCH_SCREENSHOT=path.png to save the in-level frame for a look.
namespace {

constexpr int ReferenceWidth = 720;
constexpr int ReferenceHeight = 1280;
constexpr float FrameDelta = 1.0f / 60.0f;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A world holding nothing but a camera that clears to a solid colour: the bare frame.
struct EmptyScene {
    EmptyScene() {
        engine::GameObject* eye = world.CreateGameObject("Empty Camera");
        camera = eye->AddComponent<engine::Camera>(engine::CameraSettings{});
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    }
    engine::World world;
    engine::Camera* camera = nullptr;
};

// One frame drawn into the window's back buffer; returns nothing, the timing is around it.
using DrawCall = std::function<void()>;

// Alternates an empty frame and a scene frame per iteration; `prepare` runs untimed before each pair
// (the game's step). Reports the two frame times, their ratio and the renderer's CPU time.
void PairedFrames(benchmark::State& state, engine::Renderer& renderer, engine::Window& window,
                  const std::function<void()>& prepare, const DrawCall& drawScene) {
    EmptyScene empty;
    double emptySeconds = 0.0;
    double sceneSeconds = 0.0;
    double cpuSeconds = 0.0;
    double emptyCpuSeconds = 0.0;
    double frameCpuSeconds = 0.0;
    for (auto _ : state) {
        prepare();

        double start = WallSeconds();
        const double emptyCpuStart = ThreadCpuSeconds();
        renderer.RenderFrame(empty.world, *empty.camera);
        window.SwapBuffers();
        renderer.Finish();
        emptyCpuSeconds += ThreadCpuSeconds() - emptyCpuStart;
        emptySeconds += WallSeconds() - start;

        start = WallSeconds();
        const double cpuStart = ThreadCpuSeconds();
        drawScene();
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        window.SwapBuffers();
        renderer.Finish();
        frameCpuSeconds += ThreadCpuSeconds() - cpuStart;
        const double scene = WallSeconds() - start;
        sceneSeconds += scene;
        state.SetIterationTime(scene);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = emptySeconds / frames * 1e3;
    state.counters["frame_ms"] = sceneSeconds / frames * 1e3;
    state.counters["ratio"] = emptySeconds > 0.0 ? sceneSeconds / emptySeconds : 0.0;
    state.counters["cpu_ms"] = cpuSeconds / frames * 1e3;
    state.counters["frame_cpu_ms"] = frameCpuSeconds / frames * 1e3;
    state.counters["empty_cpu_ms"] = emptyCpuSeconds / frames * 1e3;
    state.counters["draw_calls"] = renderer.GetFrameStats().drawCalls;
    state.counters["triangles"] = renderer.GetFrameStats().meshTriangles;
}

// The game as a player sees it: the whole program's view (3D and forms) over a level that was
// started from the menu, stepped at 1/60 s between frames.
void BM_RenderInLevelFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    std::string error;
    if (!engine::CanOpenHiddenView(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GameViewSettings settings;
    settings.width = ReferenceWidth;
    settings.height = ReferenceHeight;
    settings.hidden = true;
    settings.vsync = false;
    std::unique_ptr<engine::GameView> view = engine::GameView::Create(settings, error);
    if (!view) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "tervane-bench-render";
    std::filesystem::remove_all(data);
    tervane::StartupOptions options;
    options.headless = true;
    options.dataDirectory = data;
    options.assetRoots = tervane::DefaultAssetRoots();
    options.readAssetsOnWorkerThread = false;
    tervane::app::EnableUi(*view, options.assetRoots);
    {
        tervane::GameStartup game(options);
        game.Input().SetWindowSize({ReferenceWidth, ReferenceHeight});
        engine::Engine& engine = game.Engine();
        for (int i = 0; i < 900 && dynamic_cast<tervane::ProcedureMain*>(
                                       tervane::GameEntry::Procedure()->CurrentProcedure()) == nullptr;
             ++i) {
            game.Step(FrameDelta);
        }
        // Past the cover, then into play, so that the in-level form and the moving camps are drawn.
        for (int i = 0; i < 120; ++i) {
            game.Step(FrameDelta);
        }
        auto* menu = tervane::UIExtension::GetUIForm<tervane::MenuMainForm>(tervane::UIFormId::MenuMainForm);
        if (menu == nullptr) {
            state.SkipWithError("the level shows no menu form");
            return;
        }
        menu->OnStartButtonClick();
        for (int i = 0; i < 60; ++i) {
            game.Step(FrameDelta);
        }
        if (const char* path = std::getenv("TERVANE_BENCH_SCREENSHOT")) {
            view->Draw(engine.GetWorld(), FrameDelta);
            if (!view->SaveScreenshot(path, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            view->Present();
        }
        PairedFrames(
            state, view->GetRenderer(), view->GetWindow(), [&] { game.Step(FrameDelta); },
            [&] { view->Draw(engine.GetWorld(), FrameDelta); });
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderInLevelFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

struct Stage {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
};

bool OpenStage(benchmark::State& state, Stage& stage) {
    engine::WindowSettings settings;
    settings.width = ReferenceWidth;
    settings.height = ReferenceHeight;
    settings.highDpi = false;
    settings.vsync = false;
    settings.hidden = true;
    std::string error;
    stage.window = engine::Window::Create(settings, error);
    if (stage.window) {
        stage.renderer = engine::Renderer::Create(*stage.window, error);
    }
    if (!stage.renderer) {
        state.SkipWithError(error.c_str());
        return false;
    }
    stage.world = std::make_unique<engine::World>();
    engine::GameObject* eye = stage.world->CreateGameObject("Main Camera");
    eye->GetTransform()->SetPosition({0.0f, 14.0f, -16.0f});
    eye->GetTransform()->SetRotation(engine::math::LookRotation(glm::vec3(0.0f, -14.0f, 16.0f)));
    engine::CameraSettings camera;
    camera.fieldOfView = 60.0f;
    stage.camera = eye->AddComponent<engine::Camera>(camera);
    return true;
}

engine::MeshRenderer* AddProp(engine::World& world, engine::PrimitiveShape shape, const glm::vec3& size,
                              const glm::vec3& position, const glm::vec4& color, bool shadow) {
    engine::GameObject* object = world.CreateGameObject("Prop");
    object->GetTransform()->SetPosition(position);
    engine::MeshRendererSettings settings;
    settings.primitive.shape = shape;
    settings.primitive.size = size;
    settings.material.color = color;
    settings.castShadows = shadow;
    return object->AddComponent<engine::MeshRenderer>(settings);
}

// A field of props without the game: ground, thirty primitives of every shape, sun, fog, sky and
// dust. Shows the renderer alone, so a change in its cost is not hidden by the level's content.
void BuildPropField(Stage& stage) {
    engine::World& world = *stage.world;
    engine::RenderSettings& look = stage.renderer->GetRenderSettings();
    look.fog = true;
    look.fogColor = {0x70 / 255.0f, 0xD6 / 255.0f, 1.0f, 1.0f};
    look.fogStartDistance = 20.0f;
    look.fogEndDistance = 70.0f;

    engine::GameObject* sun = world.CreateGameObject("Sun");
    sun->GetTransform()->SetRotation(engine::math::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<engine::Light>();

    AddProp(world, engine::PrimitiveShape::Plane, {120, 0, 120}, {0, 0, 0}, {0.55f, 0.80f, 0.42f, 1}, false);
    const glm::vec4 palette[] = {{0.95f, 0.35f, 0.30f, 1},
                                 {0.98f, 0.78f, 0.30f, 1},
                                 {0.40f, 0.55f, 0.95f, 1},
                                 {0.85f, 0.85f, 0.80f, 1},
                                 {0.45f, 0.35f, 0.25f, 1}};
    const engine::PrimitiveShape shapes[] = {engine::PrimitiveShape::Capsule, engine::PrimitiveShape::Box,
                                             engine::PrimitiveShape::Cone, engine::PrimitiveShape::Cylinder,
                                             engine::PrimitiveShape::Sphere};
    for (int i = 0; i < 30; ++i) {
        const float angle = static_cast<float>(i) * 2.4f;
        const float radius = 3.0f + static_cast<float>(i % 10) * 2.2f;
        const engine::PrimitiveShape shape = shapes[i % 5];
        const glm::vec3 size =
            shape == engine::PrimitiveShape::Capsule ? glm::vec3(0.8f, 2.0f, 0.8f) : glm::vec3(1.4f);
        AddProp(world, shape, size, {std::sin(angle) * radius, size.y * 0.5f, std::cos(angle) * radius},
                palette[i % 5], i % 3 != 2);
    }

    engine::GameObject* dust = world.CreateGameObject("Dust");
    dust->GetTransform()->SetRotation(engine::math::Euler(-90.0f, 0.0f, 0.0f));
    engine::ParticleSystemSettings particles;
    particles.emissionRate = 60.0f;
    particles.startLifetime = {0.6f, 1.0f};
    particles.startSpeed = {1.0f, 2.5f};
    particles.startSize = {0.4f, 0.9f};
    particles.startColor = {0.9f, 0.85f, 0.75f, 0.8f};
    particles.sizeOverLifetime = {0.6f, 1.6f};
    dust->AddComponent<engine::ParticleSystem>(particles);
    stage.renderer->UpdateParticles(world, 1.0f);
}

void BM_RenderPropField(benchmark::State& state) {
    Stage stage;
    if (!OpenStage(state, stage)) {
        return;
    }
    BuildPropField(stage);
    PairedFrames(
        state, *stage.renderer, *stage.window,
        [&] { stage.renderer->UpdateParticles(*stage.world, FrameDelta); },
        [&] { stage.renderer->RenderFrame(*stage.world, *stage.camera); });
    state.counters["meshes"] = stage.renderer->GetFrameStats().meshesDrawn;
}
BENCHMARK(BM_RenderPropField)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
