#include "engine/math/Math.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

// Frame cost of the renderer at the reference resolution (720 x 1280), next to the cost of an empty
// frame (clear and swap) at the same size, so the difference is what the scene costs. Runs headless
// with SDL_VIDEODRIVER=offscreen; each frame waits for the GPU so the software rasteriser is timed too.
// Set TERVANE_BENCH_SCREENSHOT=path.png to save the level frame for a look.
namespace {

constexpr int ReferenceWidth = 720;
constexpr int ReferenceHeight = 1280;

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

// A level as the game builds one: ground, a rider and camps of enemies, rocks and trees, sun, fog,
// sky and dust.
void BuildLevel(Stage& stage) {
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

void BM_ClearAndSwap(benchmark::State& state) {
    Stage stage;
    if (!OpenStage(state, stage)) {
        return;
    }
    stage.camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    for (auto _ : state) {
        stage.renderer->RenderFrame(*stage.world, *stage.camera);
        stage.window->SwapBuffers();
        stage.renderer->Finish();
    }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    Stage stage;
    if (!OpenStage(state, stage)) {
        return;
    }
    BuildLevel(stage);
    if (const char* path = std::getenv("TERVANE_BENCH_SCREENSHOT")) {
        stage.renderer->RenderFrame(*stage.world, *stage.camera);
        std::string error;
        if (!stage.renderer->SavePng(path, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (auto _ : state) {
        stage.renderer->UpdateParticles(*stage.world, 1.0f / 60.0f);
        stage.renderer->RenderFrame(*stage.world, *stage.camera);
        stage.window->SwapBuffers();
        stage.renderer->Finish();
    }
    state.counters["draw calls"] = stage.renderer->GetFrameStats().drawCalls;
    state.counters["meshes"] = stage.renderer->GetFrameStats().meshesDrawn;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
