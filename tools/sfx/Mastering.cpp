/*
 * Turns a raw render into levelled samples and then into 16-bit PCM. Master first corrects each
 * channel on its own, then measures one peak over all channels with PeakOf and applies one gain to
 * all of them, so the balance between left and right survives. Loops skip the DC filter and the
 * fades, since both treat the ends of the buffer differently from its middle. ToPcm16 does no
 * levelling, so it belongs after Master.
 */
#include "tools/sfx/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace sfx {

namespace {

void SubtractMean(Signal& samples) {
    if (samples.empty()) {
        return;
    }
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& s : samples) {
        s = static_cast<float>(s - mean);
    }
}

// One-pole high pass at a few hertz: takes out the slow drift a decaying low thump leaves behind.
void BlockDc(Signal& samples) {
    // Just under 1, about 0.9989 at 44.1 kHz, which makes the decay slow. The filter starts from
    // rest, so the first sample passes unchanged.
    const double coefficient = 1.0 - 2.0 * std::numbers::pi * 8.0 / SampleRate;
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (float& s : samples) {
        const double out = s - previousIn + coefficient * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
}

// Raised-cosine ramps: no corner at either end of the fade.
void FadeEnds(Signal& samples, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    // Limiting to n keeps a very short buffer in range; the two fades then overlap and multiply.
    const std::size_t inFrames = std::min(n, SecondsToFrames(inSeconds));
    const std::size_t outFrames = std::min(n, SecondsToFrames(outSeconds));
    for (std::size_t i = 0; i < inFrames; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(inFrames);
        samples[i] = static_cast<float>(samples[i] * 0.5 * (1.0 - std::cos(std::numbers::pi * x)));
    }
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(outFrames);
        samples[n - 1 - i] =
            static_cast<float>(samples[n - 1 - i] * 0.5 * (1.0 - std::cos(std::numbers::pi * x)));
    }
}

}  // namespace

void Master(AudioBuffer& buffer, const MasteringSettings& settings) {
    for (int c = 0; c < buffer.Channels(); ++c) {
        Signal& samples = buffer.Channel(c);
        if (!settings.Loop) {
            BlockDc(samples);
        }
        // Must come before the fades: shifting the samples afterwards would lift the faded ends
        // off zero.
        SubtractMean(samples);
        if (!settings.Loop) {
            FadeEnds(samples, settings.FadeInSeconds, settings.FadeOutSeconds);
        }
    }
    const float peak = PeakOf(buffer);
    // Silence has no peak to scale, and dividing by it would give no usable gain.
    if (peak <= 0.0f) {
        return;
    }
    // At -1 dBFS the target is about 0.891, so a peak of 0.5 gets a gain of about 1.78.
    const auto gain = static_cast<float>(std::pow(10.0, settings.PeakDbfs / 20.0) / peak);
    for (int c = 0; c < buffer.Channels(); ++c) {
        for (float& s : buffer.Channel(c)) {
            s *= gain;
        }
    }
}

float PeakOf(const AudioBuffer& buffer) {
    float peak = 0.0f;
    for (int c = 0; c < buffer.Channels(); ++c) {
        for (const float s : buffer.Channel(c)) {
            peak = std::max(peak, std::fabs(s));
        }
    }
    return peak;
}

std::vector<std::int16_t> ToPcm16(const AudioBuffer& buffer) {
    const std::size_t frames = buffer.Frames();
    const auto channels = static_cast<std::size_t>(buffer.Channels());
    std::vector<std::int16_t> pcm(frames * channels);
    for (std::size_t c = 0; c < channels; ++c) {
        const Signal& samples = buffer.Channel(static_cast<int>(c));
        for (std::size_t i = 0; i < frames; ++i) {
            const long value = std::lround(static_cast<double>(samples[i]) * 32767.0);
            // In stereo, frame 3 of the second channel goes to index 3 * 2 + 1 = 7.
            pcm[i * channels + c] = static_cast<std::int16_t>(std::clamp(value, -32767L, 32767L));
        }
    }
    return pcm;
}

}  // namespace sfx
