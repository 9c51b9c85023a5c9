/*
 * Tests the field-of-view factor for tall screens, the rider camera's dash and distance sequences,
 * and the slow motion of attacks. The camera tests start a sequence through the player camera, run
 * the rig frame by frame and read the virtual camera until its value settles. The slow-motion
 * tests play effects on a game speed they own and read it at chosen moments of real time. Each
 * fixture instance builds its own engine, so no engine state passes between tests.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/component/BaseComponent.h"
#include "player/PlayerCamera.h"
#include "player/TimeScaleEffectComponent.h"
#include "tests/game/player/RiderRig.h"
#include "ui/AdaptationComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tervane::test::RiderRig;

TEST(Adaptation, WidensOnlyScreensTallerThanSixteenByNine) {
    struct Case {
        float width, height, factor;
    };
    // Columns: safe-area width, height, field-of-view factor.
    const Case cases[] = {
        {1080.0f, 1920.0f, 1.0f},      // exactly 16:9
        {1080.0f, 2340.0f, 1.21875f},  // 1560 / 1280
        {1536.0f, 2048.0f, 1.0f},      // wider than 16:9
    };
    // At 1080 wide, 16:9 is 1920 high, so 2340 gives 2340 / 1920 = 1.21875. For 1536 x 2048 the
    // ratio is below 16:9 and the factor stays at 1.
    for (const Case& c : cases) {
        EXPECT_EQ(tervane::AdaptationComponent::ComputeFovFixedArgs(c.width, c.height), c.factor)
            << c.width << " x " << c.height;
    }
}

/// The rider's camera sequences on a hand-made in-game camera, one value per frame.
class CameraSequences : public ::testing::Test {
protected:
    CameraSequences() {
        camera =
            rig.Engine().GetWorld().CreateGameObject("MainDefault")->AddComponent<engine::VirtualCamera>();
        camera->SetFieldOfView(90.0f);
        camera->SetFramingBody(engine::FramingBodySettings{.CameraDistance = 12.0f});
        playerCamera = rig.root->AddComponent<tervane::PlayerCamera>();
        playerCamera->SetVirtualCamera(camera);
        playerCamera->Init(rig.player);
        playerCamera->SetVirtualCamera(camera);
    }
    /// The field of view after the call and after each frame until it stops changing.
    std::vector<float> Run(float (engine::VirtualCamera::*read)() const) {
        // The call itself takes the first step, so the value before any frame counts: a dash from
        // 90 starts the list at 91.
        std::vector<float> values{(camera->*read)()};
        for (int i = 0; i < 100; ++i) {
            rig.Frame();
            values.push_back((camera->*read)());
            // A repeated value marks the end and is dropped, so the size counts steps. The limit
            // of 100 frames stops a sequence that never settles.
            if (values.back() == values[values.size() - 2]) {
                values.pop_back();
                break;
            }
        }
        return values;
    }
    float Distance() const { return camera->GetFramingBody()->CameraDistance; }
    std::vector<float> RunDistance() {
        std::vector<float> values{Distance()};
        for (int i = 0; i < 100; ++i) {
            rig.Frame();
            if (Distance() == values.back()) {
                break;
            }
            values.push_back(Distance());
        }
        return values;
    }

    RiderRig rig{true, 1.0f / 60.0f};
    engine::VirtualCamera* camera = nullptr;
    tervane::PlayerCamera* playerCamera = nullptr;
};

TEST_F(CameraSequences, DashWidensThenNarrows) {
    playerCamera->SetDashFov();
    const auto widening = Run(&engine::VirtualCamera::GetFieldOfView);
    EXPECT_EQ(widening.size(), 19u);  // 91 .. 109, one degree per frame
    EXPECT_EQ(widening.back(), 109.0f);
    playerCamera->SetDashEndFov();
    // The call gives 108.5, and half-degree steps down to 90 make (109 - 90) / 0.5 = 38 values.
    const auto narrowing = Run(&engine::VirtualCamera::GetFieldOfView);
    EXPECT_EQ(narrowing.size(), 38u);  // 108.5 .. 90
    EXPECT_EQ(narrowing.back(), 90.0f);
}

TEST_F(CameraSequences, NewDashWidensFromWhereTheNarrowingIs) {
    camera->SetFieldOfView(100.5f);
    playerCamera->SetDashEndFov();
    ASSERT_EQ(camera->GetFieldOfView(), 100.0f);
    playerCamera->SetDashFov();
    // Starts at 101 and ends at 109, which is nine values only if the narrowing has stopped
    // pulling the other way.
    const auto widening = Run(&engine::VirtualCamera::GetFieldOfView);
    EXPECT_EQ(widening.size(), 9u);
    EXPECT_EQ(widening.back(), 109.0f);
}

TEST_F(CameraSequences, DistanceFollowsTheFirstPickAndTheThrowOff) {
    // The first of ten enemies: the target is 14.
    rig.data->SetBaseFov(14.0f);
    playerCamera->SetBaseFov();
    // Eleven values ending at 14.2 fit steps of 0.2 from 12: the distance may pass its target by
    // part of a step, so the falling check below accepts a range too.
    const auto rising = RunDistance();
    EXPECT_EQ(rising.size(), 11u);
    EXPECT_NEAR(rising.back(), 14.2f, 1e-4f);
    rig.data->SetBaseFov(12.0f);
    playerCamera->SetBaseFov();
    const auto falling = RunDistance();
    EXPECT_LE(falling.back(), 12.0f);
    EXPECT_GT(falling.back(), 11.7f);
}

/// Slow motion on a game speed of its own, driven in real time.
class SlowMotion : public ::testing::Test {
protected:
    SlowMotion() : base(engine.GetTime()) {
        effects =
            engine.GetWorld().CreateGameObject("Effects")->AddComponent<tervane::TimeScaleEffectComponent>();
        effects->SetBase(&base);
    }
    /// Runs frames of 0.05 s real time until `seconds` have passed.
    void RunFor(float seconds) {
        // Adding a half rounds to the nearest frame count; a quotient such as 0.35 / 0.05 could
        // otherwise land just under 7 and be cut to 6.
        for (int frames = static_cast<int>(seconds / 0.05f + 0.5f); frames > 0; --frames) {
            engine.RunFrame(0.05f);
        }
    }

    // Must stay declared before the base component, which is constructed from this engine's time.
    engine::Engine engine{engine::EngineSettings{.headless = true, .seed = 1}};
    framework::BaseComponent base;
    tervane::TimeScaleEffectComponent* effects = nullptr;
};

TEST_F(SlowMotion, SecondAttackRestartsTheFirst) {
    effects->PlayAttackEffect();
    RunFor(0.2f);
    effects->PlayAttackEffect();
    RunFor(0.2f);
    EXPECT_EQ(base.GameSpeed(), 0.5f);  // the first would have ended at 0.3 s
    // The restart at 0.2 s moves the end to 0.5 s; this run stops at 0.55 s, just after it.
    RunFor(0.15f);
    EXPECT_EQ(base.GameSpeed(), 1.0f);
}

TEST_F(SlowMotion, AttackOverridesBeingAttackedUntilItEnds) {
    effects->PlayBeAttackEffect();
    EXPECT_EQ(base.GameSpeed(), 0.3f);
    RunFor(0.1f);
    effects->PlayAttackEffect();
    EXPECT_EQ(base.GameSpeed(), 0.5f);
    // Stops at 0.45 s, after the attack's end at 0.4 s but before the be-attacked tween starts.
    RunFor(0.35f);
    EXPECT_EQ(base.GameSpeed(), 1.0f);
    // The be-attacked tween that starts at 0.5 s runs from 1 to 1.
    RunFor(0.4f);
    EXPECT_EQ(base.GameSpeed(), 1.0f);
}

}  // namespace
