/*
 * Checks how a headless engine orders and paces the work of a frame. System callbacks, a recording
 * behaviour, an endless routine and a tween all append names to one log, which is compared with
 * the expected stage order of a single frame. The other tests count fixed steps under several time
 * scales and check that deactivating an object ends the sequences of its behaviour.
 */
#include "engine/core/Engine.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes the name of each callback into a borrowed log, so that the order of calls can be read
// back.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(Log* log) : m_Log(log) {}

protected:
    void FixedUpdate() override { m_Log->push_back("fixed-update"); }
    void Update() override { m_Log->push_back("update"); }
    void LateUpdate() override { m_Log->push_back("late-update"); }

private:
    Log* m_Log;
};

// Waits before its first entry, so starting it logs nothing by itself. The loop has no exit: the
// routine runs until something outside stops it.
engine::Routine RecordEveryFrame(Log* log) {
    for (;;) {
        co_await engine::NextFrame();
        log->push_back("sequence");
    }
}

TEST(EngineFrame, RunsTheStagesInTheirDocumentedOrder) {
    engine::Engine engine({.headless = true, .seed = 1});
    Log log;
    engine.AddFixedStepSystem("physics", [&] { log.push_back("physics"); });
    engine.AddFrameSystem("events", [&] { log.push_back("events"); });
    engine.AddFrameSystem("procedure", [&] { log.push_back("procedure"); });
    engine.AddLateSystem("render", [&] { log.push_back("render"); });
    auto* object = engine.GetWorld().CreateGameObject("probe");
    auto* recorder = object->AddComponent<Recorder>(&log);
    float value = 0.0f;
    // The setter both stores the value and logs, so each tween step leaves an entry.
    engine.Tweens().To([&] { return value; }, [&](float v) { value = v, log.push_back("tween"); }, 1.0f, 10.0f);

    engine.RunFrame(0.02f);  // the first frame starts the behaviour; sequences begin waiting
    engine.Sequences().Start(recorder, RecordEveryFrame(&log));
    log.clear();
    // A 0.02 s frame holds exactly one fixed step, so the two fixed-step entries appear once each.
    engine.RunFrame(0.02f);

    const Log expected = {"fixed-update", "physics", "events", "procedure", "update",
                          "sequence",     "tween",   "late-update", "render"};
    EXPECT_EQ(log, expected);
}

TEST(EngineFrame, FixedStepsFollowScaledTime) {
    // time scale, frames of 1/60 s, fixed steps expected over those frames
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    const Case cases[] = {
        {1.0f, 60, 50},   // one second of game time is fifty 0.02 s steps
        {0.5f, 60, 25},   // slow motion halves the steps
        {0.0f, 60, 0},    // a paused game runs no physics
        {2.0f, 30, 50},   // double speed: one second of game time in half the frames
    };
    for (const Case& c : cases) {
        engine::Engine engine({.headless = true, .seed = 1});
        int steps = 0;
        engine.AddFixedStepSystem("count", [&] { ++steps; });
        engine.GetTime().SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) {
            // A frame of 1/60 s is shorter than a 0.02 s step, so unused time has to carry over
            // between frames for the totals to come out. At scale 0.5, 60 frames give 0.5 s of
            // game time, or 25 steps.
            engine.RunFrame(1.0f / 60.0f);
        }
        EXPECT_EQ(steps, c.steps) << "scale " << c.scale;
    }
}

TEST(EngineFrame, DisablingABehaviourStopsItsSequences) {
    engine::Engine engine({.headless = true, .seed = 1});
    Log log;
    auto* object = engine.GetWorld().CreateGameObject("owner");
    auto* recorder = object->AddComponent<Recorder>(&log);
    engine.RunFrame(0.02f);
    engine.Sequences().Start(recorder, "tick", RecordEveryFrame(&log));
    EXPECT_TRUE(engine.Sequences().IsRunning(recorder, "tick"));
    // No frame runs before the next check, so the sequence has to stop within this call.
    object->SetActive(false);
    EXPECT_FALSE(engine.Sequences().IsRunning(recorder, "tick"));
}

}  // namespace
