#include "tools/sfx/Voices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace sfx {
namespace {

// Period of a steady tone, in frames, from the best autocorrelation lag near the expected one.
double MeasuredPeriod(const Signal& tone, std::size_t from, double expected) {
    const auto lo = static_cast<std::size_t>(expected * 0.9);
    const auto hi = static_cast<std::size_t>(expected * 1.1) + 1;
    const std::size_t span = 4096;
    double best = -1e300;
    std::size_t bestLag = lo;
    std::vector<double> scores(hi + 2, 0.0);
    for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + span; ++i) {
            sum += static_cast<double>(tone[i]) * tone[i + lag];
        }
        scores[lag] = sum;
    }
    for (std::size_t lag = lo; lag <= hi; ++lag) {
        if (scores[lag] > best) {
            best = scores[lag];
            bestLag = lag;
        }
    }
    // A parabola through the peak and its neighbours finds the fraction of a frame.
    const double left = scores[bestLag - 1];
    const double right = scores[bestLag + 1];
    const double bend = left - 2.0 * best + right;
    return static_cast<double>(bestLag) + (bend != 0.0 ? 0.5 * (left - right) / bend : 0.0);
}

// The string's length is a whole number of frames plus a tuning fraction; getting the fraction
// wrong leaves chords sour, worst at high notes where a frame is a large part of a period.
TEST(Voices, PluckedStringsAreInTune) {
    for (const int midi : {45, 57, 64, 69, 76, 81, 88}) {
        Random random(7);
        const double hz = MidiToHz(midi);
        const Signal tone = Pluck(random, hz, {.Brightness = 0.4, .Sustain = 2.0, .Gate = 1.0});
        const double period = MeasuredPeriod(tone, 4410, SampleRate / hz);
        const double cents = 1200.0 * std::log2((SampleRate / period) / hz);
        EXPECT_LT(std::fabs(cents), 5.0) << "midi " << midi << " is " << cents << " cents off";
    }
}

// A voice that starts or stops on a non-zero sample clicks wherever it is placed in a mix.
TEST(Voices, EveryVoiceStartsAndEndsSilent) {
    // columns: voice, its render
    struct Case {
        const char* Voice;
        std::function<Signal(Random&)> Render;
    };
    const Case cases[] = {
        {"thump", [](Random&) { return Thump({.StartHz = 900.0, .Attack = 0.0001, .Length = 0.05}); }},
        // Cut off long before its decay: the tail must still close.
        {"noise burst", [](Random& r) { return NoiseBurst(r, {.Decay = 1.0, .Length = 0.05}); }},
        {"noise sweep", [](Random& r) { return NoiseSweep(r, {.Length = 0.2, .Body = 1.0}); }},
        {"bell", [](Random&) { return Bell(2000.0, {.Decay = 5.0, .Length = 0.1}); }},
        {"ring",
         [](Random&) {
             const Partial partials[] = {{1.0, 1.0, 5.0}, {2.7, 0.5, 5.0}};
             return Ring(700.0, 0.1, partials);
         }},
        {"pluck", [](Random& r) { return Pluck(r, 220.0, {.Gate = 0.1}); }},
        {"pad", [](Random&) { return Pad(330.0, 0.1, {}); }},
        {"lead", [](Random&) { return Lead(880.0, 0.1, {.ScoopSemitones = -1.0}); }},
        {"bass", [](Random&) { return Bass(55.0, 0.1, {}); }},
    };
    for (const Case& c : cases) {
        Random random(3);
        const Signal voice = c.Render(random);
        ASSERT_GT(voice.size(), 100u) << c.Voice;
        EXPECT_LT(std::fabs(voice.front()), 0.02f) << c.Voice;
        EXPECT_LT(std::fabs(voice.back()), 0.001f) << c.Voice;
    }
}

}  // namespace
}  // namespace sfx
