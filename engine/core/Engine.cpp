#include "engine/core/Engine.h"

#include "engine/scene/Behaviour.h"

#include <spdlog/spdlog.h>

namespace engine {

Engine::Engine(EngineSettings settings)
    : m_Settings(settings),
      m_Random(settings.seed),
      m_Sequences(std::make_unique<SequenceScheduler>(m_Time)),
      m_Tweens(std::make_unique<TweenManager>(m_Time)),
      m_World(std::make_unique<World>()) {
    if (s_Current != nullptr) {
        spdlog::error("A second engine root was created while one is live; the newest one is current");
    }
    s_Current = this;
    // A behaviour that stops being active-and-enabled loses its timed sequences, as its owner's
    // routines must not run on a disabled or destroyed object. Safe to repeat.
    m_World->SetBehaviourDisabledHook([this](Behaviour* behaviour) { m_Sequences->StopAll(behaviour); });
}

Engine::~Engine() {
    // The world goes first: behaviours torn down with it may still stop their sequences and tweens.
    m_World.reset();
    m_Tweens.reset();
    m_Sequences.reset();
    if (s_Current == this) {
        s_Current = nullptr;
    }
}

void Engine::AddFixedStepSystem(std::string name, SystemUpdate update) {
    m_FixedStepSystems.push_back({std::move(name), std::move(update)});
}

void Engine::AddFrameSystem(std::string name, SystemUpdate update) {
    m_FrameSystems.push_back({std::move(name), std::move(update)});
}

void Engine::AddLateSystem(std::string name, SystemUpdate update) {
    m_LateSystems.push_back({std::move(name), std::move(update)});
}

void Engine::RunSystems(const std::vector<System>& systems) {
    // Index loop: a system may register another one while it runs.
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i].update();
    }
}

void Engine::RunFrame(float realDeltaSeconds) {
    m_Time.BeginFrame(realDeltaSeconds);

    const int steps = m_Time.FixedStepsThisFrame();
    for (int step = 0; step < steps; ++step) {
        m_Time.BeginFixedStep();
        m_World->FixedUpdateBehaviours();
        RunSystems(m_FixedStepSystems);
        m_Time.EndFixedStep();
    }

    RunSystems(m_FrameSystems);
    m_World->UpdateBehaviours();
    m_Sequences->Tick();
    m_Tweens->Tick();
    m_World->LateUpdateBehaviours();
    RunSystems(m_LateSystems);
    m_World->EndFrame();
}

}  // namespace engine
