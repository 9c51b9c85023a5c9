#include "engine/audio/MixerAudioDevice.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using engine::AudioClipKind;
using engine::AudioVoiceParams;
using engine::NoAudioVoice;

// One pass through the real backend on SDL's dummy driver, which mixes into nothing at real-time pace.
// Nothing here waits for audio to be heard: only what the device answers at once is checked.
TEST(MixerAudioDeviceTest, PlaysControlsAndStopsAClipOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    const std::unique_ptr<engine::MixerAudioDevice> device = engine::MixerAudioDevice::Open({}, error);
    if (!device) {
        GTEST_SKIP() << "no audio device here: " << error;
    }
    EXPECT_FALSE(device->IsSilent());

    // 8 kHz mono is converted to the device's format; the length must survive the conversion.
    const auto clip =
        device->LoadClip("a.wav", tervane::test::MakeWavSeconds(0.5), AudioClipKind::Effect, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->GetDurationSeconds(), 0.5f, 0.01f);

    std::string broken = tervane::test::MakeWavSeconds(0.5);
    tervane::test::PutLe(broken, tervane::test::WavBlockAlignAt, 0, 2);
    EXPECT_FALSE(device->LoadClip("b.wav", broken, AudioClipKind::Effect, error));
    EXPECT_NE(error.find("b.wav: WAV fmt chunk: byte 32: block align is 0"), std::string::npos) << error;

    AudioVoiceParams params;
    params.Volume = 0.5f;
    params.Pan = -1.0f;
    params.Loop = true;
    params.StartSeconds = 0.25f;
    const engine::AudioVoiceId voice = device->Play(clip, params);
    ASSERT_NE(voice, NoAudioVoice);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_FLOAT_EQ(device->GetVolume(voice), 0.5f);
    EXPECT_FLOAT_EQ(device->GetPan(voice), -1.0f);
    device->Pause(voice);
    EXPECT_TRUE(device->IsPaused(voice));
    device->Resume(voice);
    device->Stop(voice);
    device->Update(0.0f);
    EXPECT_FALSE(device->IsPlaying(voice));

    const auto music =
        device->LoadClip("m.wav", tervane::test::MakeWavSeconds(2.0), AudioClipKind::Stream, error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(device->Play(music, {}), NoAudioVoice);
    ASSERT_TRUE(device->PlayMusic(music, true, 0.0f));
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic(0.0f);
    EXPECT_FALSE(device->IsMusicPlaying());
}

}  // namespace
