#include "tools/sfx/SoundChecker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace sfx {
namespace {

constexpr int Rate = 44100;

// A 1 s, 441 Hz tone at -1 dBFS: exactly 441 cycles, so as a loop its end meets its start.
double Tone(std::size_t frame) {
    return 0.891 * std::sin(2.0 * std::numbers::pi * 441.0 * static_cast<double>(frame) / Rate);
}

WavData Make(int channels, std::size_t frames, const std::function<double(std::size_t, int)>& sample) {
    WavData data;
    data.Channels = channels;
    data.SampleRate = Rate;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            data.Samples.push_back(static_cast<std::int16_t>(std::lround(sample(i, c) * 32767.0)));
        }
    }
    return data;
}

// A 440.5 Hz tone: 9 s of it end half a cycle short of where they started.
double HalfCycleShort(std::size_t frame) {
    return 0.891 * std::sin(2.0 * std::numbers::pi * 440.5 * static_cast<double>(frame) / Rate);
}

// The tone faded in and out over 10 ms: a clean one-shot.
double Faded(std::size_t frame, std::size_t frames) {
    const double edge = std::min(frame, frames - 1 - frame) / (0.01 * Rate);
    return Tone(frame) * std::min(1.0, edge);
}

TEST(SoundChecker, FlagsEachFaultAndPassesCleanFiles) {
    const std::size_t second = Rate;
    // columns: what the file shows, expectation, file, text a problem must contain ("" = passes)
    struct Case {
        const char* What;
        SoundExpectation Expected;
        WavData Data;
        const char* Problem;
    };
    const SoundExpectation oneShot{};
    const SoundExpectation loop{.Loop = true};
    const SoundExpectation music{.Channels = 2, .Loop = true, .MinSeconds = 8.0, .MaxSeconds = 16.0};
    const Case cases[] = {
        // A faded tone is a good one-shot.
        {"clean one-shot", oneShot, Make(1, second, [&](auto i, int) { return Faded(i, second); }), ""},
        // A whole number of cycles loops cleanly although it ends loud...
        {"clean loop", loop, Make(1, second, [](auto i, int) { return Tone(i); }), ""},
        // ...but as a one-shot the same file stops dead: a click.
        {"abrupt end", oneShot, Make(1, second - 25, [](auto i, int) { return Tone(i); }), "(click)"},
        // Stopping a quarter cycle early leaves the loop jumping at its seam.
        {"torn seam", loop, Make(1, second - 25, [](auto i, int) { return Tone(i); }), "loop seam"},
        // A seam that does not jump but turns a corner (the next cycle restarts half-way) still clicks.
        {"bent seam", loop, Make(1, second - 50, [](auto i, int) { return Tone(i); }), "loop seam"},
        // Driven into the rails.
        {"clipped", oneShot,
         Make(1, second, [&](auto i, int) { return std::clamp(3.0 * Faded(i, second), -1.0, 1.0); }),
         "clipped"},
        // Forgot to normalise.
        {"too quiet", oneShot, Make(1, second, [&](auto i, int) { return 0.25 * Faded(i, second); }),
         "peak -13.0"},
        // Offset by 1 % of full scale.
        {"dc offset", loop, Make(1, second, [](auto i, int) { return 0.88 * Tone(i) + 0.01; }),
         "DC offset 0.0100"},
        // Music must be stereo.
        {"mono music", music, Make(1, 9 * second, [](auto i, int) { return Tone(i); }),
         "NumChannels is 1, expected 2"},
        // And at most 16 s long.
        {"long music", music, Make(2, 17 * second, [](auto i, int) { return Tone(i); }), "length 17.000 s"},
        // An effect over 1.5 s.
        {"long effect", oneShot, Make(1, 2 * second, [&](auto i, int) { return Faded(i, 2 * second); }),
         "length"},
        // A stereo loop whose right channel alone misses its start by half a cycle.
        {"one torn channel", music,
         Make(2, 9 * second, [](auto i, int c) { return c == 0 ? Tone(i) : HalfCycleShort(i); }),
         "loop seam"},
    };
    const SoundChecker checker;
    for (const Case& c : cases) {
        const CheckResult result = checker.Check("x.wav", c.Data, c.Expected);
        std::string all;
        for (const std::string& problem : result.Problems) {
            all.append(problem).append("\n");
        }
        if (std::string(c.Problem).empty()) {
            EXPECT_TRUE(result.Passed()) << c.What << ":\n" << all;
        } else {
            EXPECT_NE(all.find(c.Problem), std::string::npos) << c.What << ":\n" << all;
        }
    }
}

TEST(SoundChecker, EnvelopeFollowsTheLevelWindowByWindow) {
    // 0.2 s of tone then 0.1 s of silence: four loud 50 ms windows, then two silent ones.
    const WavData data = Make(1, 13230, [](auto i, int) { return i < 8820 ? Tone(i) : 0.0; });
    const CheckResult result = SoundChecker().Check("x.wav", data, {});
    ASSERT_EQ(result.Envelope.size(), 6u);
    for (std::size_t w = 0; w < 4; ++w) {
        EXPECT_NEAR(result.Envelope[w].All, -4.0, 0.1) << w;  // RMS of a -1 dBFS sine
    }
    EXPECT_LE(result.Envelope[5].All, -100.0);
    // 441 Hz sits between the low and mid bands and well under the high one.
    EXPECT_LT(result.Envelope[1].High, result.Envelope[1].Mid - 20.0);
}

}  // namespace
}  // namespace sfx
