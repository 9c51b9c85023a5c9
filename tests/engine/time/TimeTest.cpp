#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(Time, FixedStepsFollowScaledTimeWithCarryAndPerFrameBound) {
    struct Case {
        const char* what;
        float timeScale;
        float maximumDeltaTime;     // 0 keeps the default of 1/3 s
        std::vector<float> deltas;  // real seconds of successive frames
        std::vector<int> steps;     // FixedStepsThisFrame after each frame
    };
    const Case cases[] = {
        // 50 frames a second: one step each.
        {"frames of one step", 1.0f, 0.0f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        // At 60 frames a second the remainder carries over: six frames make exactly five steps.
        {"60 frames a second",
         1.0f,
         0.0f,
         {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
         {0, 1, 1, 1, 1, 1}},
        // 0.26f is a hair under 13 float steps of 0.02f; the rounding tolerance still counts 13.
        {"a frame of exactly 13 steps", 1.0f, 0.0f, {0.26f}, {13}},
        // Half speed halves the scaled time, so every other frame steps.
        {"half speed", 0.5f, 0.0f, {0.02f, 0.02f, 0.02f, 0.02f}, {0, 1, 0, 1}},
        // Paused: no scaled time, no physics.
        {"paused", 0.0f, 0.0f, {0.02f, 1.0f}, {0, 0}},
        // A long frame at twice the speed: several steps at once.
        {"double speed", 2.0f, 0.0f, {0.05f}, {5}},
        // A 1 s hitch yields 1/3 s of steps (16, leaving 0.0133 s) and the rest is dropped; the
        // next frame steps once with the carried remainder.
        {"hitch bounded by the default", 1.0f, 0.0f, {1.0f, 1 / 60.f}, {16, 1}},
        // A lowered bound: at most 0.05 s a frame, so three 0.1 s frames give 2, 3, 2 steps (the
        // half step carries).
        {"lowered bound", 1.0f, 0.05f, {0.1f, 0.1f, 0.1f}, {2, 3, 2}},
        // The bound is on scaled time: at 0.25 speed a 1 s frame is only 0.25 s of it.
        {"bound after scaling", 0.25f, 0.0f, {1.0f}, {12}},
        // Bad frame deltas add nothing.
        {"negative and NaN deltas",
         1.0f,
         0.0f,
         {-0.5f, std::numeric_limits<float>::quiet_NaN(), 0.02f},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time time;
        time.SetTimeScale(c.timeScale);
        if (c.maximumDeltaTime > 0.0f) {
            time.SetMaximumDeltaTime(c.maximumDeltaTime);
        }
        std::vector<int> steps;
        for (float delta : c.deltas) {
            time.BeginFrame(delta);
            steps.push_back(time.FixedStepsThisFrame());
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(Time, TimeScaleIsNeverNegativeAndScalesOnlyGameTime) {
    struct Case {
        float requested;
        float stored;
    };
    const Case cases[] = {
        {0.3f, 0.3f},                                     // slow motion kept as is
        {-0.5f, 0.0f},                                    // a slow-motion step overshooting below 0
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // never poisons the clock
        {std::numeric_limits<float>::infinity(), 0.0f},   // likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        engine::Time time;
        time.SetTimeScale(c.requested);
        EXPECT_EQ(time.TimeScale(), c.stored);
        time.BeginFrame(0.1f);
        EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f * c.stored);
        EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
        EXPECT_NEAR(time.TimeSinceStart(), 0.1 * c.stored, 1e-6);
        EXPECT_NEAR(time.UnscaledTime(), 0.1, 1e-6);
        EXPECT_EQ(time.FrameCount(), 1u);
    }
}

TEST(Time, ScaleSetDuringAFrameAppliesFromTheNextFrame) {
    engine::Time time;
    time.BeginFrame(0.1f);
    time.SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_NEAR(time.TimeSinceStart(), 0.15, 1e-6);
}

TEST(Time, DeltaTimeReadsTheFixedDeltaOnlyInsideAFixedStep) {
    engine::Time time;
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1f);
    ASSERT_EQ(time.FixedStepsThisFrame(), 2);
    time.BeginFixedStep();
    EXPECT_TRUE(time.InFixedStep());
    EXPECT_FLOAT_EQ(time.DeltaTime(), time.FixedDeltaTime());
    time.EndFixedStep();
    EXPECT_FALSE(time.InFixedStep());
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);

    // A step left open is closed by the next frame.
    time.BeginFixedStep();
    time.BeginFrame(0.1f);
    EXPECT_FALSE(time.InFixedStep());
}

TEST(Time, RefusesStepLengthsAndBoundsThatAreNotPositive) {
    engine::Time time;
    time.SetFixedDeltaTime(0.0f);
    time.SetFixedDeltaTime(-1.0f);
    time.SetMaximumDeltaTime(0.0f);
    time.SetMaximumDeltaTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time.FixedDeltaTime(), engine::Time::DefaultFixedDeltaTime);
    EXPECT_EQ(time.MaximumDeltaTime(), engine::Time::DefaultMaximumDeltaTime);
    time.BeginFrame(0.04f);
    EXPECT_EQ(time.FixedStepsThisFrame(), 2);
}

}  // namespace
