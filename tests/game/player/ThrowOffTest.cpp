/*
 * Steps a rider rig through standing idle and through repeated short runs to check when the load
 * of picked enemies is thrown off. Both tests put the same clip on the rider driver and hand
 * counting enemies to the player before the first frame. The frames then either let the clip reach
 * its ThrowOffEnemy event or not, and the enemies' counters together with the player's pick count
 * tell which happened.
 */
#include "enemy/Enemy.h"
#include "engine/animation/ClipAsset.h"
#include "tests/game/player/RiderRig.h"

#include <gtest/gtest.h>

namespace {

using tervane::ActorState;
using tervane::test::RiderRig;

class CountingEnemy final : public tervane::Enemy {
public:
    void ThrowOff() override { ++thrown; }
    int thrown = 0;
};

constexpr const char* ThrowOffClip = R"({"format": "tervane-clip", "version": 1, "length": 0.4,
    "events": [{"time": 0.3, "function": "ThrowOffEnemy"}]})";

TEST(ThrowOff, StandingWithALoadThrowsItOffOncePerClip) {
    RiderRig rig(true, 0.05f);
    auto clip = engine::ClipAsset::Parse(ThrowOffClip, "ThrowOff");
    ASSERT_TRUE(clip) << clip.error;
    rig.riderDriver->throwOff.clip = *clip.value;
    rig.riderDriver->throwOff.fadeDuration = 0.0f;

    auto* first = rig.Engine().GetWorld().CreateGameObject("A")->AddComponent<CountingEnemy>();
    auto* second = rig.Engine().GetWorld().CreateGameObject("B")->AddComponent<CountingEnemy>();
    rig.player->AddPickEnemy(first);
    rig.player->AddPickEnemy(second);

    // Idle from the first frame; the clip is asked for on every idle frame past 0.1 s.
    rig.Frame();
    ASSERT_EQ(rig.data->CurrentFsmState(), ActorState::Idle);
    rig.Frame();
    rig.Frame();
    EXPECT_FALSE(rig.riderModel->IsPlaying(rig.riderDriver->throwOff));  // 0.1 s is not past 0.1 s
    // Twenty frames of 0.05 s make 1 s, well over the 0.4 s clip, so a second throw would show in
    // the counters.
    for (int i = 0; i < 20; ++i) {
        rig.Frame();
    }
    EXPECT_EQ(first->thrown, 1);
    EXPECT_EQ(second->thrown, 1);
    EXPECT_EQ(rig.player->GetPickEnemyCount(), 0);
    EXPECT_EQ(rig.player->GetBaseFov(), tervane::Player::PickDistanceBase);
}

TEST(ThrowOff, RunningAgainKeepsTheLoad) {
    RiderRig rig(true, 0.05f);
    auto clip = engine::ClipAsset::Parse(ThrowOffClip, "ThrowOff");
    ASSERT_TRUE(clip) << clip.error;
    rig.riderDriver->throwOff.clip = *clip.value;
    auto* enemy = rig.Engine().GetWorld().CreateGameObject("A")->AddComponent<CountingEnemy>();
    rig.player->AddPickEnemy(enemy);
    // A held frame comes before each released one, so idling restarts every round and stays short
    // of the 0.1 s wait.
    for (int i = 0; i < 10; ++i) {
        rig.control.Hold({0.0f, 1.0f});
        rig.Frame();
        rig.control.Release();
        rig.Frame();
    }
    EXPECT_EQ(enemy->thrown, 0);
    EXPECT_EQ(rig.player->GetPickEnemyCount(), 1);
}

}  // namespace
