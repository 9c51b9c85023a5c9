#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/ClipEntry.h"
#include "engine/animation/IClipEventReceiver.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::ClipEntry;
using engine::ClipEvent;
using engine::FadeMode;
using engine::math::Euler;
using ClipPtr = std::shared_ptr<const AnimationClip>;

// Keys `path`'s position from `from` at 0 to `to` at `length`.
engine::ClipTrack Slide(const std::string& path, glm::vec3 from, glm::vec3 to, float length) {
    engine::ClipTrack track;
    track.path = path;
    track.position = {{0.0f, from}, {length, to}};
    return track;
}

// Holds `path` at one pose for the whole clip.
engine::ClipTrack Hold(const std::string& path, glm::vec3 position,
                       glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1)) {
    engine::ClipTrack track;
    track.path = path;
    track.position = {{0.0f, position}};
    track.rotation = {{0.0f, rotation}};
    track.scale = {{0.0f, scale}};
    return track;
}

ClipPtr MakeClip(const std::string& name, float length, bool loop, std::vector<engine::ClipTrack> tracks,
                 std::vector<ClipEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    clip->events = std::move(events);
    return clip;
}

ClipEntry Entry(ClipPtr clip, float fadeDuration = 0.0f, FadeMode mode = FadeMode::FromStart) {
    ClipEntry entry;
    entry.clip = std::move(clip);
    entry.fadeDuration = fadeDuration;
    entry.fadeMode = mode;
    return entry;
}

int CountLines(const tervane::test::LogCapture& capture, const std::string& text) {
    const auto lines = capture.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// A character's event component: the game's named operations.
class EventReceiver : public engine::Behaviour, public engine::IClipEventReceiver {
public:
    bool OnClipEvent(const std::string& function) override {
        if (function != "ThrowOffEnemy") {
            return false;
        }
        ++throwOffs;
        return true;
    }
    int throwOffs = 0;
};

// Horse (the player's object)
// └── Body
//     └── Head
class AnimationPlayerTest : public ::testing::Test {
protected:
    engine::Transform* Child(const char* name, engine::Transform* parent) {
        return engine.GetWorld().CreateGameObject(name, parent)->GetTransform();
    }

    // Runs frames of `frame` seconds of real time until `seconds` have passed.
    void Run(float seconds, float frame = 0.05f) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(frame);
        }
    }

    // Counts each event name the player raises.
    void CountEvents(const std::vector<std::string>& functions) {
        for (const std::string& function : functions) {
            player->SetEventHandler(function, [this, function] { ++raised[function]; });
        }
    }

    engine::Engine engine{engine::EngineSettings{.headless = true, .seed = 1}};
    engine::GameObject* model = engine.GetWorld().CreateGameObject("Horse");
    engine::Transform* body = Child("Body", model->GetTransform());
    engine::Transform* head = Child("Head", body);
    engine::AnimationPlayer* player = model->AddComponent<engine::AnimationPlayer>();
    std::map<std::string, int> raised;
};

TEST_F(AnimationPlayerTest, LoopingClipsWrapAndOneShotsHoldTheirEnd) {
    struct Case {
        bool loop;
        float expectedX;           // head position after 1.25 s of a 1-s slide from 0 to 1
        float expectedNormalized;  // NormalizedTime() then
    };
    // columns: loop, head x, normalized time
    const Case cases[] = {
        {true, 0.25f, 1.25f},  // wraps to the start, the count of loops goes on
        {false, 1.0f, 1.0f},   // stops on its last pose
    };
    for (const Case& c : cases) {
        player->Play(Entry(MakeClip("Trot", 1.0f, c.loop, {Slide("Body/Head", {0, 0, 0}, {1, 0, 0}, 1.0f)})));
        Run(1.25f);
        EXPECT_NEAR(head->GetLocalPosition().x, c.expectedX, 1e-4f) << "loop " << c.loop;
        EXPECT_NEAR(player->NormalizedTime(), c.expectedNormalized, 1e-4f) << "loop " << c.loop;
    }
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsFromTheCurrentPose) {
    const ClipPtr idle = MakeClip("Idle", 1.0f, true,
                                  {Hold("Body/Head", {0, 0, 0}), Slide("Body", {0, 4, 0}, {0, 4, 0}, 1.0f)});
    const ClipPtr run =
        MakeClip("Run", 1.0f, true, {Hold("Body/Head", {2, 0, 0}, Euler(0, 90, 0), {3, 3, 3})});
    player->Play(Entry(idle));
    Run(0.1f);
    EXPECT_EQ(body->GetLocalPosition(), glm::vec3(0, 4, 0));

    player->Play(Entry(run, 0.2f));
    EXPECT_TRUE(player->IsFading());
    Run(0.1f);
    EXPECT_NEAR(head->GetLocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(engine::math::Angle(head->GetLocalRotation(), Euler(0, 45, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(head->GetLocalScale().x, 2.0f, 1e-4f);
    // A node only the old clip moved fades back towards its rest pose.
    EXPECT_NEAR(body->GetLocalPosition().y, 2.0f, 1e-4f);

    Run(0.1f);
    EXPECT_FALSE(player->IsFading());
    EXPECT_NEAR(head->GetLocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->GetLocalPosition().y, 0.0f, 1e-4f);
    // ... and is then left to whoever else moves it.
    body->SetLocalPosition({0, 7, 0});
    Run(0.1f);
    EXPECT_EQ(body->GetLocalPosition(), glm::vec3(0, 7, 0));
}

TEST_F(AnimationPlayerTest, PlayingTheEntryThatIsPlayingContinuesIt) {
    const ClipEntry throwOff = Entry(MakeClip("ThrowOff", 1.0f, false, {Slide("Body", {}, {1, 0, 0}, 1.0f)}));
    player->Play(throwOff);
    Run(0.3f);
    const float before = player->NormalizedTime();

    // The idle state asks for the throw-off every frame; a copy with other fade settings is the same entry.
    ClipEntry again = throwOff;
    again.fadeDuration = 0.5f;
    player->Play(again);
    player->Play(throwOff);
    player->Play(ClipEntry{});  // an empty entry plays nothing
    EXPECT_TRUE(player->IsPlaying(throwOff));
    EXPECT_FALSE(player->IsFading());
    EXPECT_NEAR(player->NormalizedTime(), before, 1e-6f);
    Run(0.1f);
    EXPECT_GT(player->NormalizedTime(), before);
    EXPECT_NEAR(body->GetLocalPosition().x, 0.4f, 1e-4f);
}

TEST_F(AnimationPlayerTest, FadeModeDecidesWhereAClipStartsAgain) {
    struct Case {
        FadeMode mode;
        float expected;  // normalized time of the attack clip when it is played again
    };
    // columns: fade mode of the returning entry, where it starts
    const Case cases[] = {
        {FadeMode::FromStart, 0.0f},  // from its first frame
        {FadeMode::Continue, 0.5f},   // where it was left
    };
    const ClipPtr attack = MakeClip("Attack", 1.0f, false, {Slide("Body", {}, {1, 0, 0}, 1.0f)});
    const ClipPtr idle = MakeClip("Idle", 1.0f, true, {Hold("Body", {})});
    for (const Case& c : cases) {
        player->Play(Entry(attack, 0.0f, FadeMode::FromStart));
        Run(0.5f);
        player->Play(Entry(idle));
        Run(0.2f);
        player->Play(Entry(attack, 0.0f, c.mode));
        EXPECT_NEAR(player->NormalizedTime(), c.expected, 1e-4f);
        EXPECT_NEAR(body->GetLocalPosition().x, c.expected, 1e-4f);
    }
}

TEST_F(AnimationPlayerTest, OneShotRaisesEachEventOnce) {
    CountEvents({"Start", "ThrowOffEnemy", "End"});
    player->Play(Entry(MakeClip("ThrowOff", 1.0f, false, {Hold("Body", {})},
                                {{0.0f, "Start"}, {0.5f, "ThrowOffEnemy"}, {1.0f, "End"}})));
    EXPECT_TRUE(raised.empty());  // events wait for playback to advance
    Run(0.3f);
    EXPECT_EQ(raised, (std::map<std::string, int>{{"Start", 1}}));
    Run(2.0f);
    EXPECT_EQ(raised, (std::map<std::string, int>{{"Start", 1}, {"ThrowOffEnemy", 1}, {"End", 1}}));
}

TEST_F(AnimationPlayerTest, LoopingClipRaisesItsEventOncePerLoop) {
    struct Case {
        float frame;  // seconds per frame
        int frames;
        const char* shows;
    };
    // columns: frame length, frame count (3 s in all, so the event at 0.25 s of a 1-s loop fires 3 times)
    const Case cases[] = {
        {0.1f, 30, "short frames"},
        {1.0f, 3, "frames as long as the loop"},
        {3.0f, 1, "one frame spanning several loops"},
    };
    for (const Case& c : cases) {
        raised.clear();
        player->Stop();
        CountEvents({"Step"});
        player->Play(Entry(MakeClip("Run", 1.0f, true, {Hold("Body", {})}, {{0.25f, "Step"}})));
        for (int i = 0; i < c.frames; ++i) {
            engine.RunFrame(c.frame);
        }
        EXPECT_EQ(raised["Step"], 3) << c.shows;
    }
}

TEST_F(AnimationPlayerTest, TimeScaleZeroFreezesPoseTimeAndEvents) {
    CountEvents({"ThrowOffEnemy"});
    player->Play(Entry(
        MakeClip("ThrowOff", 1.0f, false, {Slide("Body", {}, {1, 0, 0}, 1.0f)}, {{0.5f, "ThrowOffEnemy"}})));
    Run(0.3f);
    const glm::vec3 pose = body->GetLocalPosition();
    const float time = player->NormalizedTime();

    engine.GetTime().SetTimeScale(0.0f);
    Run(2.0f);
    EXPECT_EQ(body->GetLocalPosition(), pose);
    EXPECT_EQ(player->NormalizedTime(), time);
    EXPECT_EQ(raised["ThrowOffEnemy"], 0);

    engine.GetTime().SetTimeScale(1.0f);
    Run(0.3f);
    EXPECT_EQ(raised["ThrowOffEnemy"], 1);
}

TEST_F(AnimationPlayerTest, EventsReachHandlersThenTheReceiverAndUnknownOnesAreLoggedOnce) {
    tervane::test::LogCapture capture;
    auto* receiver = model->AddComponent<EventReceiver>();
    player->SetEventReceiver(receiver);
    int setIdle = 0;
    player->SetEventHandler("SetIdle", [&] { ++setIdle; });
    player->Play(Entry(MakeClip("ThrowOff", 1.0f, true, {Hold("Body", {})},
                                {{0.2f, "ThrowOffEnemy"}, {0.4f, "SetIdle"}, {0.6f, "Whistle"}})));
    Run(2.0f);
    EXPECT_EQ(receiver->throwOffs, 2);
    EXPECT_EQ(setIdle, 2);
    EXPECT_EQ(CountLines(capture, "'Whistle'"), 1);

    // A handler by name wins over the receiver; a destroyed receiver is simply not asked.
    int handled = 0;
    player->SetEventHandler("ThrowOffEnemy", [&] { ++handled; });
    Run(1.0f);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(receiver->throwOffs, 2);
    player->SetEventHandler("ThrowOffEnemy", nullptr);
    engine.GetWorld().DestroyComponent(receiver);
    Run(1.0f);
    EXPECT_EQ(CountLines(capture, "'ThrowOffEnemy'"), 1);
}

TEST_F(AnimationPlayerTest, AHandlerThatSwitchesClipsDropsTheOldClipsLaterEvents) {
    const ClipEntry idle = Entry(MakeClip("Idle", 1.0f, true, {Hold("Body", {})}));
    int after = 0;
    player->SetEventHandler("SetIdle", [&] { player->Play(idle); });
    player->SetEventHandler("After", [&] { ++after; });
    player->Play(
        Entry(MakeClip("Attack", 1.0f, false, {Hold("Body", {})}, {{0.5f, "SetIdle"}, {0.6f, "After"}})));
    engine.RunFrame(1.0f);  // both events lie in this one frame
    EXPECT_TRUE(player->IsPlaying(idle));
    EXPECT_EQ(after, 0);
}

TEST_F(AnimationPlayerTest, AMissingNodeIsLoggedOnceAndIgnored) {
    tervane::test::LogCapture capture;
    const ClipEntry run =
        Entry(MakeClip("Run", 1.0f, true,
                       {Slide("Body/Tail", {}, {1, 0, 0}, 1.0f), Slide("Body/Head", {}, {1, 0, 0}, 1.0f)}));
    const ClipEntry idle = Entry(MakeClip("Idle", 1.0f, true, {Hold("Body", {})}));
    player->Play(run);
    Run(0.5f);
    player->Play(idle);
    player->Play(run);
    Run(0.5f);
    EXPECT_EQ(CountLines(capture, "'Body/Tail'"), 1);
    EXPECT_TRUE(capture.Contains("'Run'"));
    EXPECT_NEAR(head->GetLocalPosition().x, 0.5f, 1e-4f);  // the other tracks play on
}

}  // namespace
