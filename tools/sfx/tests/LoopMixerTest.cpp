#include "tools/sfx/LoopMixer.h"
#include "tools/sfx/Reverb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sfx {
namespace {

// A loop must sound exactly like the middle of the same material played over and over: a voice
// that rings past the end continues at the start, and so do the reverb's and the delay's tails.
TEST(LoopMixer, RendersTheSteadyStateOfTheRepeatingMix) {
    constexpr std::size_t Loop = 44100;
    const ReverbSettings room{.RoomSize = 0.5, .Damping = 0.4, .Width = 1.0};
    const FeedbackDelaySettings echo{.DelayFrames = 2000, .Feedback = 0.3, .ToneHz = 4000.0};
    // A decaying tone that starts near the end and runs 0.3 s past it.
    Signal voice(13230);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        voice[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) *
                                      std::exp(-1e-4 * static_cast<double>(i)));
    }
    const std::size_t start = Loop - 4000;

    LoopMixer mixer(2, Loop);
    mixer.SetReverb(room);
    mixer.SetDelay(echo);
    mixer.Add(voice, start, 0.5f, 0.3f, 0.4f, 0.3f);
    const AudioBuffer loop = mixer.Render();

    // The reference: eight repeats laid end to end, effects run straight through, last repeat kept.
    constexpr int Repeats = 8;
    LoopMixer longMix(2, Loop * (Repeats + 1));
    longMix.SetReverb(room);
    longMix.SetDelay(echo);
    for (int r = 0; r < Repeats; ++r) {
        longMix.Add(voice, start + Loop * static_cast<std::size_t>(r), 0.5f, 0.3f, 0.4f, 0.3f);
    }
    // The long mix is itself circular, but its final slot is left silent, so what wraps round has
    // died away long before the last voiced repeat: that repeat is what a straight render gives.
    const AudioBuffer reference = longMix.Render();

    ASSERT_EQ(loop.Frames(), Loop);
    double worst = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < Loop; ++i) {
            const float expected = reference.Channel(c)[Loop * (Repeats - 1) + i];
            worst = std::max(worst, static_cast<double>(std::fabs(loop.Channel(c)[i] - expected)));
        }
    }
    EXPECT_LT(worst, 1e-4);
    // And the start really does carry the tail: the voice alone would be silent there.
    EXPECT_GT(std::fabs(loop.Channel(0)[100]) + std::fabs(loop.Channel(1)[100]), 1e-3);
}

}  // namespace
}  // namespace sfx
