/*
 * Checks the audio device that makes no sound but still keeps time for voices and music. Clips are
 * loaded from WAV bytes built in memory, played for a voice id, and moved on only by the seconds
 * passed to Update, so the tests need no real waiting. The cases cover when a voice ends, how ids
 * behave once channels are reused, which bytes count as a clip, and how effects and music streams
 * are kept apart.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::AudioClipKind;
using engine::AudioVoiceId;
using engine::AudioVoiceParams;
using engine::NoAudioVoice;
using engine::SilentAudioDevice;

// A failed load is recorded with EXPECT, because the fatal ASSERT macros cannot be used in a
// function that returns a value; the caller then receives a null clip.
std::shared_ptr<engine::AudioClip> Load(engine::AudioDevice& device, double seconds,
                                        AudioClipKind kind = AudioClipKind::Effect) {
    std::string error;
    auto clip = device.LoadClip("clip.wav", tervane::test::MakeWavSeconds(seconds), kind, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(SilentAudioDeviceTest, VoiceLastsAsLongAsItsClipWould) {
    struct Case {
        const char* what;
        bool loop;
        float start;    // start offset, seconds
        bool paused;    // paused right after starting
        float advance;  // real seconds passed in one update
        bool playing;   // still playing afterwards
    };
    // Every clip is 0.5 s long.
    const Case cases[] = {
        {"one-shot just before its end", false, 0.0f, false, 0.49f, true},
        {"one-shot at its end", false, 0.0f, false, 0.5f, false},
        {"start offset shortens what is left", false, 0.3f, false, 0.25f, false},
        {"loop past several lengths", true, 0.0f, false, 1.75f, true},
        {"paused time does not count", false, 0.0f, true, 5.0f, true},
    };
    // With the offset, 0.5 - 0.3 leaves 0.2 s, so an update of 0.25 s ends the voice. The loop
    // runs 1.75 s, three full lengths and 0.25 s more, and goes on. Reaching the length exactly,
    // at 0.5 s, already counts as the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SilentAudioDevice device;
        const auto clip = Load(device, 0.5);
        ASSERT_NEAR(clip->GetDurationSeconds(), 0.5f, 1e-6f);
        AudioVoiceParams params;
        params.Loop = c.loop;
        params.StartSeconds = c.start;
        const AudioVoiceId voice = device.Play(clip, params);
        ASSERT_NE(voice, NoAudioVoice);
        if (c.paused) {
            device.Pause(voice);
        }
        device.Update(c.advance);
        EXPECT_EQ(device.IsPlaying(voice), c.playing);
        // Holds for every case, looping and ended voices included: the reported position stays
        // below the clip length.
        EXPECT_LT(device.GetPlaybackSeconds(voice), 0.5f);
    }
}

TEST(SilentAudioDeviceTest, ChannelsRunOutAndStaleIdsNameNothing) {
    engine::AudioDeviceSettings settings;
    settings.ChannelCount = 2;
    SilentAudioDevice device(settings);
    const auto clip = Load(device, 0.5);
    const AudioVoiceId first = device.Play(clip, {});
    const AudioVoiceId second = device.Play(clip, {});
    // With both channels busy a further Play is refused; it does not take over a running voice.
    EXPECT_EQ(device.Play(clip, {}), NoAudioVoice);

    device.Stop(first);
    // Differs from the 1.0 that the stale id tries to set below, so a call reaching the wrong
    // voice would show.
    AudioVoiceParams quiet;
    quiet.Volume = 0.25f;
    const AudioVoiceId third = device.Play(clip, quiet);
    ASSERT_NE(third, NoAudioVoice);
    EXPECT_NE(third, first);

    // The old id must not reach the voice that now uses its channel.
    device.SetVolume(first, 1.0f);
    // Stopping through an outdated id is harmless and must leave both current voices running.
    device.Stop(first);
    EXPECT_TRUE(device.IsPlaying(third));
    EXPECT_FLOAT_EQ(device.GetVolume(third), 0.25f);
    EXPECT_TRUE(device.IsPlaying(second));
}

// A one-shot starting at 0.75 s in a 0.5 s clip has nothing left to play and gets no voice. A loop
// wraps the offset instead: 0.75 - 0.5 = 0.25 s.
TEST(SilentAudioDeviceTest, StartOffsetPastTheEndWrapsOnlyForLoops) {
    SilentAudioDevice device;
    const auto clip = Load(device, 0.5);
    AudioVoiceParams params;
    params.StartSeconds = 0.75f;
    EXPECT_EQ(device.Play(clip, params), NoAudioVoice);
    params.Loop = true;
    const AudioVoiceId voice = device.Play(clip, params);
    ASSERT_NE(voice, NoAudioVoice);
    EXPECT_NEAR(device.GetPlaybackSeconds(voice), 0.25f, 1e-6f);
}

TEST(SilentAudioDeviceTest, LoadsWhatItCanMeasureAndRejectsTheRest) {
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        bool lengthKnown;
    };
    // A good WAV whose two-byte channel count is overwritten with zero, so only that field is
    // wrong.
    std::string zeroChannels = tervane::test::MakeWavSeconds(0.1);
    tervane::test::PutLe(zeroChannels, tervane::test::WavChannelsAt, 0, 2);
    const Case cases[] = {
        // The header gives the length.
        {"wav", tervane::test::MakeWavSeconds(0.1), true, true},
        // A broken header is an error, not a clip.
        {"broken wav", zeroChannels, false, false},
        // Compressed clips the real device would decode: accepted, length unknown.
        {"ogg", std::string("OggS") + std::string(60, '\0'), true, false},
        {"mp3 with tag", std::string("ID3") + std::string(60, '\0'), true, false},
        // Anything else is not audio at all.
        {"text", "hello, not a sound", false, false},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SilentAudioDevice device;
        std::string error;
        // The name ends in .wav for every case, the OggS and ID3 ones included, so the outcome has
        // to depend on the bytes and not on the extension.
        const auto clip = device.LoadClip("Sounds/x.wav", c.bytes, AudioClipKind::Effect, error);
        EXPECT_EQ(clip != nullptr, c.loads);
        if (clip) {
            EXPECT_EQ(clip->IsLengthKnown(), c.lengthKnown);
        } else {
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the error begins with the clip's name.
            EXPECT_EQ(error.rfind("Sounds/x.wav: ", 0), 0u) << error;
        }
    }
}

// Without a known length there is no end to wait for: even an update of 0 s finishes the one-shot,
// while the loop carries on.
TEST(SilentAudioDeviceTest, UnmeasuredClipEndsAtTheNextUpdateUnlessLooping) {
    SilentAudioDevice device;
    std::string error;
    const auto clip = device.LoadClip("a.ogg", "OggS" + std::string(60, '\0'), AudioClipKind::Effect, error);
    AudioVoiceParams loop;
    loop.Loop = true;
    const AudioVoiceId once = device.Play(clip, {});
    const AudioVoiceId looping = device.Play(clip, loop);
    device.Update(0.0f);
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_TRUE(device.IsPlaying(looping));
}

// Effects and streams are not interchangeable: PlayMusic refuses an effect, and Play gives no
// voice for a stream.
TEST(SilentAudioDeviceTest, MusicPlaysUntilItsFadeOutHasRun) {
    SilentAudioDevice device;
    const auto stream = Load(device, 10.0, AudioClipKind::Stream);
    const auto effect = Load(device, 10.0);
    EXPECT_FALSE(device.PlayMusic(effect, true, 0.0f));
    EXPECT_EQ(device.Play(stream, {}), NoAudioVoice);

    ASSERT_TRUE(device.PlayMusic(stream, true, 0.0f));
    // Only starts the fade. After 0.5 s the music still counts as playing, and 0.5 + 0.5 = 1.0 s
    // completes it. The stream loops and is 10 s long, so its own end cannot be what stops it.
    device.StopMusic(1.0f);
    device.Update(0.5f);
    EXPECT_TRUE(device.IsMusicPlaying());
    device.Update(0.5f);
    EXPECT_FALSE(device.IsMusicPlaying());
}

}  // namespace
