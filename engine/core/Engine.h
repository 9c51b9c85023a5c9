#pragma once

#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

/// How the engine root is started.
struct EngineSettings {
    bool headless = false;   ///< no window, no audio device
    std::uint64_t seed = 1;  ///< seed of the game's one random source
};

/// The engine's root: the one object that owns the scene graph, the clock, the timed sequences,
/// the tweens and the random source, and runs the frame loop. It is the only engine-wide global:
/// `Engine::Current()` names the live root (null when none exists).
///
/// One frame (`RunFrame`), in this order:
/// 1. the clock begins the frame (scaled and real delta);
/// 2. fixed steps, as many as scaled time demands (bounded per frame): behaviours' FixedUpdate,
///    then the fixed-step systems (physics and its trigger callbacks);
/// 3. the frame systems, in registration order (the framework: events fired during the previous
///    frame, state machines, entities, the current procedure, then the loaders);
/// 4. behaviours' Update;
/// 5. timed sequences, then tweens;
/// 6. behaviours' LateUpdate, then the late systems (cameras, rendering);
/// 7. deferred destroys.
class Engine {
public:
    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine root, or null.
    static Engine* Current() { return s_Current; }

    const EngineSettings& Settings() const { return m_Settings; }
    bool IsHeadless() const { return m_Settings.headless; }
    World& GetWorld() { return *m_World; }
    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    SequenceScheduler& Sequences() { return *m_Sequences; }
    TweenManager& Tweens() { return *m_Tweens; }
    Random& GetRandom() { return m_Random; }

    using SystemUpdate = std::function<void()>;
    /// Adds work run once per fixed step after the behaviours' FixedUpdate (stage 2).
    void AddFixedStepSystem(std::string name, SystemUpdate update);
    /// Adds work run once per frame before the behaviours' Update (stage 3), in registration order.
    void AddFrameSystem(std::string name, SystemUpdate update);
    /// Adds work run once per frame after the behaviours' LateUpdate (stage 6).
    void AddLateSystem(std::string name, SystemUpdate update);

    /// Runs one frame that took `realDeltaSeconds` of wall-clock time.
    void RunFrame(float realDeltaSeconds);

    /// Asks the program's loop to end after the current frame.
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    struct System {
        std::string name;
        SystemUpdate update;
    };
    static void RunSystems(const std::vector<System>& systems);

    static inline Engine* s_Current = nullptr;

    EngineSettings m_Settings;
    Time m_Time;
    Random m_Random;
    std::unique_ptr<SequenceScheduler> m_Sequences;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<World> m_World;
    std::vector<System> m_FixedStepSystems;
    std::vector<System> m_FrameSystems;
    std::vector<System> m_LateSystems;
    bool m_QuitRequested = false;
};

}  // namespace engine
