/*
 * Plays feedback sequences on a headless engine and checks which effects arrive, in what order and
 * when. The fixture puts a player on a character, connects a sink that logs each effect with both
 * clocks, and steps the engine in 0.02 s frames. Since the sink applies speed changes to that same
 * engine, a sequence that slows the game also delays its own later steps. Tests define a sequence
 * with SetSequence, start it with Play, advance with Run and then read the log.
 */
#include "engine/core/Engine.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/feedback/IFeedbackSink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::FeedbackSequence;
using engine::FeedbackStep;

// Records every effect with the game and real time at which it arrived, and sets the game speed
// as the game's own sink does.
class RecordingSink : public engine::IFeedbackSink {
public:
    struct Effect {
        std::string what;
        double gameTime;
        double realTime;
    };

    explicit RecordingSink(engine::Engine& engine) : m_Engine(engine) {}

    // Sounds whose asset name starts with "Loop" keep playing until stopped.
    int PlaySound(const engine::FeedbackSound& sound) override {
        Record(std::string("sound ").append(sound.asset));
        // Looping sounds get handles counting up from 1, and other sounds get 0, which leaves
        // nothing to stop later.
        return sound.asset.starts_with("Loop") ? ++m_LastHandle : 0;
    }
    void StopSound(int handle) override { Record(std::string("stop ").append(std::to_string(handle))); }
    void Burst(const engine::FeedbackBurst&, engine::Transform& at) override {
        Record(std::string("burst ").append(at.GetGameObject()->GetName()));
    }
    void Shake(const engine::FeedbackShake&) override { Record("shake"); }
    void Haptic(engine::HapticType type) override {
        Record(std::string("haptic ").append(HapticTypeName(type)));
    }
    void SetTimeScale(float scale) override {
        m_Engine.GetTime().SetTimeScale(scale);
        // Three characters keep one decimal: 0.5 becomes "0.500000" and then "0.5". The rest is
        // cut off, not rounded, so 0.25 would read as 0.2.
        Record(std::string("speed ").append(std::to_string(scale).substr(0, 3)));
    }

    std::vector<std::string> What() const {
        std::vector<std::string> names;
        for (const Effect& effect : effects) {
            names.push_back(effect.what);
        }
        return names;
    }
    // The effect called `what`, or null.
    const Effect* Find(const std::string& what) const {
        // Gives the earliest match as a pointer into the vector, so it is good only until the next
        // effect is recorded or the list is cleared.
        const auto found = std::find_if(effects.begin(), effects.end(),
                                        [&](const Effect& effect) { return effect.what == what; });
        return found == effects.end() ? nullptr : &*found;
    }

    std::vector<Effect> effects;

private:
    void Record(std::string what) {
        effects.push_back(
            {std::move(what), m_Engine.GetTime().TimeSinceStart(), m_Engine.GetTime().UnscaledTime()});
    }

    engine::Engine& m_Engine;
    int m_LastHandle = 0;
};

// Taking the type from the field itself lets callers pass a sound, burst, shake, haptic or
// time-scale value directly, and it converts to the variant.
FeedbackStep At(float time, decltype(FeedbackStep::action) action) {
    return {time, std::move(action)};
}

engine::FeedbackSound Sound(const char* asset) {
    engine::FeedbackSound sound;
    sound.asset = asset;
    return sound;
}

// The last value is the speed that comes back when the slow-down ends.
engine::FeedbackTimeScale Slow(float scale, float seconds) {
    return {scale, seconds, 1.0f};
}

class FeedbackPlayerTest : public ::testing::Test {
protected:
    // Adds a child node for bursts to find by name, and connects the sink before the first frame
    // runs. Clearing the log at the end gives each test an empty record.
    FeedbackPlayerTest() {
        engine.GetWorld().CreateGameObject("WeaponEffectPoint", character->GetTransform());
        feed->SetSink(&sink);
        engine.RunFrame(Frame);  // the first frame starts the behaviour
        sink.effects.clear();
    }

    // Counts in real time, whatever the game speed is. Adding 0.5 rounds to the nearest frame:
    // 0.26 / 0.02 may come out just under 13, and plain truncation would then run only 12 frames.
    void Run(float realSeconds) {
        const int frames = static_cast<int>(realSeconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(Frame);
        }
    }

    static constexpr float Frame = 0.02f;
    // Members are initialised in declaration order, and those below depend on it: the sink and the
    // character need the engine, and the player needs the character.
    engine::Engine engine{engine::EngineSettings{.headless = true, .seed = 1}};
    RecordingSink sink{engine};
    engine::GameObject* character = engine.GetWorld().CreateGameObject("Rider");
    engine::FeedbackPlayer* feed = character->AddComponent<engine::FeedbackPlayer>();
};

TEST_F(FeedbackPlayerTest, StepsTakeEffectAtTheirTimesInGameTime) {
    struct Case {
        float scale;          // game speed while the sequence runs
        double expectedReal;  // real seconds after Play at which the step at 0.2 s takes effect
    };
    // columns: time scale, real time of the 0.2-s step
    const Case cases[] = {
        {1.0f, 0.2},  // game time is real time
        {0.5f, 0.4},  // half speed: twice as late
    };
    for (const Case& c : cases) {
        sink.effects.clear();
        engine.GetTime().SetTimeScale(c.scale);
        feed->SetSequence("attack", {{At(0.0f, engine::FeedbackHaptic{}), At(0.2f, Sound("Hit"))}});
        // The engine keeps running from row to row, so real time is measured from here and not
        // from zero.
        const double start = engine.GetTime().UnscaledTime();
        feed->Play("attack");
        ASSERT_NE(sink.Find("haptic LightImpact"), nullptr) << "a step at 0 takes effect at once";
        Run(1.0f);
        const RecordingSink::Effect* hit = sink.Find("sound Hit");
        ASSERT_NE(hit, nullptr);
        // Half a frame of tolerance, 0.01 s, rejects an effect that comes one frame early or late.
        EXPECT_NEAR(hit->realTime - start, c.expectedReal, Frame / 2) << "scale " << c.scale;
        EXPECT_FALSE(feed->IsPlaying("attack"));
    }
}

TEST_F(FeedbackPlayerTest, TimeScaleStepsEndAfterTheirRealDuration) {
    // At speed 0.1 the 0.3 s slow-down covers only 0.03 s of game time. The remaining 0.07 s
    // before the sound then pass at full speed, so it is due about 0.37 s of real time after Play:
    // after the check at 0.32 s and before the one at 0.42 s.
    feed->SetSequence("beHit", {{At(0.0f, Slow(0.1f, 0.3f)), At(0.1f, Sound("Late"))}});
    feed->Play("beHit");
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 0.1f);
    Run(0.26f);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 0.1f);
    EXPECT_TRUE(feed->IsPlaying("beHit"));
    Run(0.06f);
    // Restored after 0.3 s of real time, while only 0.03 s of game time passed.
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(sink.Find("sound Late"), nullptr);
    Run(0.1f);
    EXPECT_NE(sink.Find("sound Late"), nullptr);
    EXPECT_FALSE(feed->IsPlaying("beHit"));
}

TEST_F(FeedbackPlayerTest, StoppingCancelsPendingStepsAndRestoresTheSpeed) {
    struct Case {
        const char* how;
        std::function<void(engine::FeedbackPlayer*)> stop;
    };
    // columns: how the sequence is stopped, the call that stops it
    const Case cases[] = {
        {"Stop", [](engine::FeedbackPlayer* player) { player->Stop("dash"); }},
        {"StopAll", [](engine::FeedbackPlayer* player) { player->StopAll(); }},
        {"disabling the player", [](engine::FeedbackPlayer* player) { player->SetEnabled(false); }},
        {"deactivating its object",
         [](engine::FeedbackPlayer* player) { player->GetGameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        // The third row leaves the player disabled, so each row first switches the player and its
        // object back on.
        feed->SetEnabled(true);
        character->SetActive(true);
        sink.effects.clear();
        feed->SetSequence("dash", {{At(0.0f, Slow(0.5f, 1.0f)), At(0.1f, engine::FeedbackShake{})}});
        feed->Play("dash");
        Run(0.1f);  // 0.05 s of game time: the shake is still pending
        c.stop(feed);
        EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f) << c.how;
        EXPECT_FALSE(feed->IsPlaying("dash")) << c.how;
        // Runs well past both the shake's time and the end of the one-second slow-down. A step
        // that was still pending, or a second restore, would show up as an extra entry.
        Run(2.0f);
        EXPECT_EQ(sink.What(), (std::vector<std::string>{"speed 0.5", "speed 1.0"})) << c.how;
    }
}

TEST_F(FeedbackPlayerTest, PlayingAgainRestartsTheSequence) {
    feed->SetSequence("run", {{At(0.0f, Sound("Gallop")), At(0.3f, engine::FeedbackShake{})}});
    feed->Play("run");
    Run(0.2f);
    feed->Play("run");
    Run(0.2f);
    // This is 0.4 s after the first Play but 0.2 s after the second. A shake left over from the
    // first run would have fired at 0.3 s, so its absence shows that the restart cancelled it.
    EXPECT_EQ(sink.What(), (std::vector<std::string>{"sound Gallop", "sound Gallop"}));
    Run(0.2f);
    EXPECT_EQ(sink.What(), (std::vector<std::string>{"sound Gallop", "sound Gallop", "shake"}));
}

TEST_F(FeedbackPlayerTest, LoopingSoundsLastUntilTheirSequenceStops) {
    feed->SetSequence("run", {{At(0.0f, Sound("LoopHooves")), At(0.0f, Sound("Snort"))}});
    feed->SetSequence("dash", {{At(0.0f, Sound("LoopWind"))}});
    feed->Play("run");
    feed->Play("dash");
    Run(0.5f);
    EXPECT_TRUE(feed->IsPlaying("run")) << "its steps are done, but the hooves still sound";
    feed->Play("run");  // a restart ends the old loop before the new one starts
    feed->Stop("run");
    EXPECT_FALSE(feed->IsPlaying("run"));
    EXPECT_TRUE(feed->IsPlaying("dash")) << "another sequence's loop plays on";
    feed->SetEnabled(false);
    // The hooves get handle 1, the wind 2 and the restarted hooves 3. Restarting stops 1, Stop
    // ends 3, and disabling the player ends 2. The snort has handle 0 and so has no stop entry.
    EXPECT_EQ(sink.What(),
              (std::vector<std::string>{"sound LoopHooves", "sound Snort", "sound LoopWind", "stop 1",
                                        "sound LoopHooves", "sound Snort", "stop 3", "stop 2"}));
}

TEST_F(FeedbackPlayerTest, BurstsFindTheirNodeAndBadNamesAreLoggedOnce) {
    // Opened before the first Play so that it catches the messages of both rounds.
    tervane::test::LogCapture capture;
    engine::FeedbackBurst atWeapon;
    atWeapon.at = "WeaponEffectPoint";
    engine::FeedbackBurst atTail;
    atTail.at = "Tail";
    feed->SetSequence("attack", {{At(0.0f, atWeapon), At(0.0f, atTail), At(0.0f, engine::FeedbackBurst{})}});
    feed->Play("attack");
    feed->Play("attack");
    feed->Play("parry");
    feed->Play("parry");
    // Each Play gives two bursts from three steps: no node is called Tail, so that one is dropped,
    // while the burst without a node name lands on the player's own object.
    EXPECT_EQ(sink.What(), (std::vector<std::string>{"burst WeaponEffectPoint", "burst Rider",
                                                     "burst WeaponEffectPoint", "burst Rider"}));
    // Four failed lookups leave two messages, one for each bad name.
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_TRUE(capture.Contains("'Tail'"));
    EXPECT_TRUE(capture.Contains("'parry'"));
}

}  // namespace
