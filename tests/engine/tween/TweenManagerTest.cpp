#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

constexpr float Frame60 = 1.0f / 60.0f;

class TweenManagerTest : public ::testing::Test {
protected:
    void Frame(float delta = Frame60) {
        m_Clock.BeginFrame(delta);
        m_Tweens.Tick();
    }

    // A float tween of `m_Value` from its current value.
    Tween& TweenValue(float to, float duration) {
        return m_Tweens.To([this] { return m_Value; }, [this](float v) { m_Value = v; }, to, duration);
    }

    engine::Time m_Clock;
    TweenManager m_Tweens{m_Clock};
    float m_Value = 0.0f;
    int m_Completions = 0;
    const int m_Target = 0;
    const int m_OtherTarget = 0;
};

TEST_F(TweenManagerTest, CompletesOnTheFrameItsClockReachesDelayPlusDuration) {
    constexpr int Never = 0;
    struct Case {
        const char* what;
        float duration;
        float delay;
        bool unscaled;
        float timeScale;
        int completeFrame;  // frame (of 1/60 s real time) whose tick completes the tween, or Never
    };
    const Case cases[] = {
        {"0.3 s", 0.3f, 0.0f, false, 1.0f, 18},
        {"0.3 s in slow motion", 0.3f, 0.0f, false, 0.5f, 36},
        {"0.3 s paused", 0.3f, 0.0f, false, 0.0f, Never},
        // Real-time tweens run on while the game is slowed or paused.
        {"0.3 s unscaled, paused", 0.3f, 0.0f, true, 0.0f, 18},
        {"0.2 s unscaled, slow motion", 0.2f, 0.0f, true, 0.5f, 12},
        // Duration 0 completes on its next tick, even when paused; never in the frame it was made.
        {"instant", 0.0f, 0.0f, false, 1.0f, 1},
        {"instant, paused", 0.0f, 0.0f, false, 0.0f, 1},
        {"0.1 s after 0.2 s", 0.1f, 0.2f, false, 1.0f, 18},
        {"instant after 0.1 s", 0.0f, 0.1f, false, 1.0f, 6},
        {"delay paused", 0.0f, 0.1f, false, 0.0f, Never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time clock;
        TweenManager tweens(clock);
        clock.SetTimeScale(c.timeScale);
        float value = 0.0f;
        int completions = 0;
        int completedAt = Never;
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, c.duration)
            .SetDelay(c.delay)
            .SetUpdate(c.unscaled)
            .OnComplete([&] { ++completions; });
        for (int frame = 1; frame <= 120 && completedAt == Never; ++frame) {
            clock.BeginFrame(Frame60);
            tweens.Tick();
            if (completions > 0) {
                completedAt = frame;
            }
        }
        EXPECT_EQ(completedAt, c.completeFrame);
        if (c.completeFrame != Never) {
            EXPECT_EQ(value, 10.0f);
            clock.BeginFrame(Frame60);
            tweens.Tick();
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(tweens.Count(), 0u);
        }
    }
}

TEST_F(TweenManagerTest, StartsFromTheValueAtTheEndOfItsDelayAndFollowsTheEase) {
    TweenValue(10.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::Linear);
    m_Value = 2.0f;  // changed during the delay: the tween starts from here
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_Value, 2.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_Value, 4.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_Value, 6.0f);

    // The default ease is OutQuad: three quarters of the way at half time.
    m_Tweens.KillAll();
    m_Value = 0.0f;
    TweenValue(8.0f, 0.2f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_Value, 6.0f);
}

TEST_F(TweenManagerTest, FromWritesItsValueAtOnceAndStartsThere) {
    TweenValue(10.0f, 0.2f).SetEase(Ease::Linear).From(4.0f);
    EXPECT_EQ(m_Value, 4.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_Value, 7.0f);

    // A value of another kind is refused and changes nothing.
    m_Value = 1.0f;
    TweenValue(10.0f, 0.2f).From(glm::vec3(3.0f));
    EXPECT_EQ(m_Value, 1.0f);
}

TEST_F(TweenManagerTest, EveryKindLandsExactlyOnItsEndValue) {
    glm::vec3 position(1.0f, 2.0f, 3.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float alpha = 0.0f;
    const glm::vec3 positionEnd(-4.0f, 0.5f, 9.0f);
    // A rounded authored rotation, about 30 degrees about -z; rotations are kept unit length.
    const glm::quat rotationEnd(0.96f, 0.0f, 0.0f, -0.26f);
    m_Tweens.To([&] { return position; }, [&](const glm::vec3& v) { position = v; }, positionEnd, 0.3f)
        .SetEase(Ease::OutBack);
    m_Tweens.To([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; }, rotationEnd, 0.3f)
        .SetEase(Ease::OutElastic);
    m_Tweens.ToAlpha([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f).SetEase(Ease::OutBack);
    float highestAlpha = 0.0f;
    for (int frame = 0; frame < 18; ++frame) {
        Frame();
        highestAlpha = std::max(highestAlpha, alpha);
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    }
    EXPECT_EQ(m_Tweens.Count(), 0u);
    EXPECT_EQ(position, positionEnd);
    const glm::quat unitEnd = glm::normalize(rotationEnd);
    EXPECT_FLOAT_EQ(rotation.w, unitEnd.w);
    EXPECT_FLOAT_EQ(rotation.z, unitEnd.z);
    // OutBack overshoots, but an opacity never leaves [0, 1].
    EXPECT_EQ(highestAlpha, 1.0f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweenManagerTest, RotationsTakeTheShortestArc) {
    const float angle = glm::radians(90.0f);
    struct Case {
        const char* what;
        glm::quat to;
        float halfwayAngleDegrees;  // rotation angle after half the (linear) tween
    };
    const Case cases[] = {
        {"a quarter turn", glm::angleAxis(angle, glm::vec3(0, 1, 0)), 45.0f},
        // The same quarter turn with every component negated: still 45 degrees, not the long way.
        {"the negated quarter turn", -glm::angleAxis(angle, glm::vec3(0, 1, 0)), 45.0f},
        // No rotation at all, written negated: the tween must not spin a full turn.
        {"the negated identity", glm::quat(-1.0f, 0.0f, 0.0f, 0.0f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time clock;
        TweenManager tweens(clock);
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        tweens.To([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; }, c.to, 0.2f)
            .SetEase(Ease::Linear);
        clock.BeginFrame(0.1f);
        tweens.Tick();
        // The angle between the current and the starting rotation.
        const float halfway = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(rotation.w))));
        EXPECT_NEAR(halfway, c.halfwayAngleDegrees, 0.05f);
    }
}

TEST_F(TweenManagerTest, LoopsRestartOrPlayBackAndForth) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each 0.05 s frame of a linear 0 -> 10 tween of 0.1 s
        bool completes;
    };
    const Case cases[] = {
        {"twice, restarting", 2, LoopType::Restart, {5.0f, 0.0f, 5.0f, 10.0f}, true},
        // An even number of yoyo loops ends where it started.
        {"twice, yoyo", 2, LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f}, true},
        {"three times, yoyo", 3, LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f}, true},
        {"for ever, yoyo", -1, LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f, 5.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time clock;
        TweenManager tweens(clock);
        float value = 0.0f;
        bool completed = false;
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.1f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { completed = true; });
        std::vector<float> values;
        for (std::size_t frame = 0; frame < c.values.size(); ++frame) {
            clock.BeginFrame(0.05f);
            tweens.Tick();
            values.push_back(std::round(value * 1000.0f) / 1000.0f);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(completed, c.completes);
    }
}

TEST_F(TweenManagerTest, KillTargetStopsOnlyThatTargetsTweens) {
    float other = 0.0f;
    TweenValue(10.0f, 1.0f).SetTarget(&m_Target).OnComplete([this] { ++m_Completions; });
    m_Tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&m_Target);
    m_Tweens.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f)
        .SetTarget(&m_OtherTarget)
        .OnComplete([this] { ++m_Completions; });
    Frame();
    const float halted = m_Value;

    EXPECT_EQ(m_Tweens.KillTarget(&m_Target), 2);
    EXPECT_FALSE(m_Tweens.IsTweening(&m_Target));
    EXPECT_TRUE(m_Tweens.IsTweening(&m_OtherTarget));
    EXPECT_FALSE(m_Tweens.IsTweening(nullptr));
    Frame();
    EXPECT_EQ(m_Value, halted);  // killed where it was, without completing
    EXPECT_EQ(m_Completions, 0);

    EXPECT_EQ(m_Tweens.KillTarget(&m_OtherTarget, true), 1);
    EXPECT_EQ(other, 10.0f);  // completing jumps to the end and calls back
    EXPECT_EQ(m_Completions, 1);
    EXPECT_EQ(m_Tweens.KillTarget(&m_OtherTarget, true), 0);
    EXPECT_EQ(m_Completions, 1);
}

TEST_F(TweenManagerTest, CallbacksMayKillAndMakeTweens) {
    float second = 0.0f;
    float third = 0.0f;
    int secondCompletions = 0;
    Tween& first = TweenValue(10.0f, 0.0f).SetTarget(&m_Target);
    const engine::TweenId firstId = first.Id();
    Tween& other = m_Tweens.To([&] { return second; }, [&](float v) { second = v; }, 5.0f, 1.0f);
    const engine::TweenId otherId = other.Id();
    other.OnComplete([&] {
        ++secondCompletions;
        m_Tweens.Kill(firstId, true);  // already completed: nothing
    });
    first.OnComplete([&] {
        ++m_Completions;
        m_Tweens.KillTarget(&m_Target, true);  // includes this very tween
        m_Tweens.Kill(otherId, true);
        m_Tweens.Tick();  // refused: a tick is already running
        m_Tweens.To([&] { return third; }, [&](float v) { third = v; }, 1.0f, 0.0f);
    });
    Frame();
    EXPECT_EQ(m_Completions, 1);
    EXPECT_EQ(secondCompletions, 1);
    EXPECT_EQ(second, 5.0f);
    // The tween made by the callback waits for the next frame.
    EXPECT_EQ(third, 0.0f);
    EXPECT_EQ(m_Tweens.Count(), 1u);
    Frame();
    EXPECT_EQ(third, 1.0f);
    EXPECT_EQ(m_Tweens.Count(), 0u);
}

TEST_F(TweenManagerTest, ATweenThatThrowsIsKilledAndTheOthersRunOn) {
    m_Tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1.0f, 0.1f);
    TweenValue(1.0f, 0.0f);
    Frame();
    EXPECT_EQ(m_Value, 1.0f);
    EXPECT_EQ(m_Tweens.Count(), 0u);
}

}  // namespace
