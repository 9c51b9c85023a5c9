/*
 * Measures decoded 16-bit samples and compares the figures with the expected format and the
 * limits. Check stores what it measures in a CheckResult and adds a message for a broken limit
 * without stopping, so one run can report several problems. The early return is for data without
 * samples, where the later divisions would have nothing to divide by. A loop is then judged by how
 * its end joins its start, a one-shot by how near to zero its ends lie. The band levels come last
 * and lead to no message. Check is const and keeps its working data local, so calls do not affect
 * one another.
 */
#include "tools/sfx/SoundChecker.h"

#include "tools/sfx/StateVariableFilter.h"
#include "tools/sfx/Text.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

// Maps 32767 to 1.0; the lowest 16-bit value, -32768, lands just beyond -1.
constexpr double FullScale = 32767.0;

// The floor joins the curve without a jump, since 20 * log10(1e-6) is exactly -120. It also keeps
// log10 away from zero. A level of 0.5 gives about -6.02.
double ToDb(double level) {
    return level > 1e-6 ? 20.0 * std::log10(level) : -120.0;
}

// Samples are interleaved: in stereo, frame 3 of channel 1 is Samples[3 * 2 + 1], the element at
// index 7. The caller must keep frame below Frames() and channel below Channels.
double Sample(const WavData& data, std::size_t frame, int channel) {
    return data.Samples[frame * static_cast<std::size_t>(data.Channels) + static_cast<std::size_t>(channel)] /
           FullScale;
}

// Takes its own copy because nth_element reorders the values. That call puts just the wanted
// element in its sorted place, which is cheaper than a full sort.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0.0;
    }
    // The index rounds down: 1000 values at q = 0.999 give 0.999 * 999 = 998.001, so element 998,
    // the second largest. The empty case must be gone by here, as size() - 1 would wrap.
    const auto index =
        static_cast<std::size_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// How much rougher the seam (last frame into first) is than the loop's own joins between samples.
// Both the step and the bend (second difference) are measured: a smooth join has neither.
double SeamRatio(const WavData& data, const SoundCheckLimits& limits) {
    const std::size_t n = data.Frames();
    // Too short to have joins of its own to compare with. The 0 returned counts as within the
    // limit.
    if (n < 4) {
        return 0.0;
    }
    std::vector<double> steps;
    std::vector<double> bends;
    steps.reserve(n * static_cast<std::size_t>(data.Channels));
    bends.reserve(n * static_cast<std::size_t>(data.Channels));
    double seamStep = 0.0;
    double seamBend = 0.0;
    for (int c = 0; c < data.Channels; ++c) {
        // Stops one frame short at both ends so that i - 1 and i + 1 exist. The channels share one
        // pool of steps and bends, while the seam figures below keep the worst channel.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double previous = Sample(data, i - 1, c);
            const double current = Sample(data, i, c);
            const double next = Sample(data, i + 1, c);
            steps.push_back(std::fabs(next - current));
            // A straight ramp such as 0.1, 0.2, 0.3 has a step of 0.1 but a bend of 0, so a kink
            // shows here even where the step looks ordinary.
            bends.push_back(std::fabs(next - 2.0 * current + previous));
        }
        const double beforeLast = Sample(data, n - 2, c);
        const double last = Sample(data, n - 1, c);
        const double first = Sample(data, 0, c);
        const double second = Sample(data, 1, c);
        seamStep = std::max(seamStep, std::fabs(first - last));
        // Two bends straddle the seam, one centred on the last frame and one on the first; a kink
        // may show in either.
        seamBend = std::max(
            {seamBend, std::fabs(first - 2.0 * last + beforeLast), std::fabs(second - 2.0 * first + last)});
    }
    // Also keeps both divisors above zero when the loop is constant and its quantiles are 0.
    const double grid = 2.0 / FullScale;
    const double allowedStep = limits.SeamMargin * Quantile(std::move(steps), limits.SeamQuantile) + grid;
    const double allowedBend = limits.SeamMargin * Quantile(std::move(bends), limits.SeamQuantile) + grid;
    // The worse of the two decides. With a quantile step of 0.02 and a margin of 1.5, about 0.03
    // is allowed, so a seam step of 0.06 gives a ratio near 2.
    return std::max(seamStep / allowedStep, seamBend / allowedBend);
}

// Makes a single pass over the mono mix, feeding three filters that keep their state from window
// to window, so a window's start shows no filter restart. Squares are summed per band and turned
// into an RMS level when the window is full. At 44100 Hz, 0.05 s is 2205 frames; the minimum of 1
// keeps a tiny window from rounding to zero.
std::vector<EnvelopeWindow> Envelope(const WavData& data, double windowSeconds) {
    const std::size_t n = data.Frames();
    const auto window =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(windowSeconds * data.SampleRate)));
    StateVariableFilter low(FilterMode::LowPass, 250.0, 0.707);
    StateVariableFilter mid(FilterMode::BandPass, 1200.0, 0.7);
    StateVariableFilter high(FilterMode::HighPass, 4000.0, 0.707);
    std::vector<EnvelopeWindow> windows;
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t count = 0;
    // Divides by the frames actually gathered, so count must be above zero here. The order of sums
    // has to match the fields All, Low, Mid, High.
    const auto flush = [&] {
        const auto level = [&](double sum) { return ToDb(std::sqrt(sum / static_cast<double>(count))); };
        windows.push_back({level(sums[0]), level(sums[1]), level(sums[2]), level(sums[3])});
        std::fill(std::begin(sums), std::end(sums), 0.0);
        count = 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        double mono = 0.0;
        for (int c = 0; c < data.Channels; ++c) {
            mono += Sample(data, i, c);
        }
        // The mean of the channels, so 0.4 and 0.2 give 0.3, and content of opposite sign cancels
        // out.
        mono /= data.Channels;
        const auto sample = static_cast<float>(mono);
        const double bands[4] = {mono, low.Process(sample), mid.Process(sample), high.Process(sample)};
        for (int b = 0; b < 4; ++b) {
            sums[b] += bands[b] * bands[b];
        }
        if (++count == window) {
            flush();
        }
    }
    // The remainder becomes a shorter window: 5000 frames at 2205 per window give two full ones
    // and one of 590.
    if (count > 0) {
        flush();
    }
    return windows;
}

}  // namespace

SoundChecker::SoundChecker(SoundCheckLimits limits) : m_Limits(limits) {}

// Readable keeps its default of false, so Passed() fails. The error is stored as given, without
// the file prefix that Check puts on its messages.
CheckResult SoundChecker::Unreadable(const std::string& file, const std::string& error) {
    CheckResult result;
    result.File = file;
    result.Problems.push_back(error);
    return result;
}

CheckResult SoundChecker::Check(const std::string& file, const WavData& data,
                                const SoundExpectation& expected) const {
    CheckResult result;
    result.File = file;
    result.Readable = true;
    result.Loop = expected.Loop;
    result.Channels = data.Channels;
    result.SampleRate = data.SampleRate;
    const auto problem = [&](const std::string& what) { result.Problems.push_back(Cat(file, ": ", what)); };

    // A format mismatch is reported, but the measuring goes on with the file's own channel count
    // and rate.
    if (data.Channels != expected.Channels) {
        problem(Cat("field NumChannels is ", data.Channels, ", expected ", expected.Channels));
    }
    if (data.SampleRate != expected.SampleRate) {
        problem(Cat("field SampleRate is ", data.SampleRate, ", expected ", expected.SampleRate));
    }
    const std::size_t frames = data.Frames();
    if (data.Channels <= 0 || data.SampleRate <= 0 || frames == 0) {
        problem("no samples");
        return result;
    }
    result.Seconds = static_cast<double>(frames) / data.SampleRate;
    if (result.Seconds < expected.MinSeconds || result.Seconds > expected.MaxSeconds) {
        problem(Cat("length ", Fixed(result.Seconds, 3), " s, expected at least ",
                    Fixed(expected.MinSeconds, 3), " s and at most ", Fixed(expected.MaxSeconds, 3), " s"));
    }

    double peak = 0.0;
    double power = 0.0;
    for (const std::int16_t s : data.Samples) {
        // Widened to int, where -32768 has a positive counterpart: it becomes 32768 and counts as
        // clipped under the default ClipLevel.
        const int magnitude = std::abs(static_cast<int>(s));
        peak = std::max(peak, magnitude / FullScale);
        power += (s / FullScale) * (s / FullScale);
        if (magnitude >= m_Limits.ClipLevel) {
            ++result.ClippedSamples;
        }
    }
    result.PeakDbfs = ToDb(peak);
    // Divides by the number of samples, not frames, because power was summed over all channels
    // together.
    result.RmsDbfs = ToDb(std::sqrt(power / static_cast<double>(data.Samples.size())));
    if (result.ClippedSamples > 0) {
        problem(Cat(result.ClippedSamples, " samples at full scale (clipped)"));
    }
    // At the default limits a clipped sample also fails here, since its peak of about 0 dBFS is
    // above -0.5.
    if (result.PeakDbfs < m_Limits.PeakMinDbfs || result.PeakDbfs > m_Limits.PeakMaxDbfs) {
        problem(Cat("peak ", Fixed(result.PeakDbfs, 2), " dBFS, expected ", Fixed(m_Limits.PeakMinDbfs, 1),
                    " to ", Fixed(m_Limits.PeakMaxDbfs, 1)));
    }
    if (result.RmsDbfs < m_Limits.RmsMinDbfs) {
        problem(Cat("RMS ", Fixed(result.RmsDbfs, 1), " dBFS, nearly silent"));
    }

    // Taken per channel so that opposite offsets cannot hide each other: 0.003 and -0.003 would
    // average to 0. The mean furthest from zero is kept with its sign.
    for (int c = 0; c < data.Channels; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            sum += Sample(data, i, c);
        }
        const double mean = sum / static_cast<double>(frames);
        if (std::fabs(mean) > std::fabs(result.Dc)) {
            result.Dc = mean;
        }
    }
    if (std::fabs(result.Dc) > m_Limits.DcLimit) {
        problem(Cat("DC offset ", Fixed(result.Dc, 4), " of full scale, limit ", Fixed(m_Limits.DcLimit, 4)));
    }

    // A loop may start and end at any level as long as the join is smooth, so Edge is left at 0
    // for it; SeamRatio likewise stays 0 for a one-shot.
    if (expected.Loop) {
        result.SeamRatio = SeamRatio(data, m_Limits);
        if (result.SeamRatio > 1.0) {
            problem(Cat("loop seam is ", Fixed(result.SeamRatio, 1),
                        " times rougher than allowed: the end does not run into the start (click)"));
        }
    } else {
        for (int c = 0; c < data.Channels; ++c) {
            result.Edge = std::max(
                {result.Edge, std::fabs(Sample(data, 0, c)), std::fabs(Sample(data, frames - 1, c))});
        }
        if (result.Edge > m_Limits.EdgeLimit) {
            problem(Cat("starts or ends at ", Fixed(result.Edge, 3), " of full scale, limit ",
                        Fixed(m_Limits.EdgeLimit, 3), " (click)"));
        }
    }

    result.Envelope = Envelope(data, m_Limits.WindowSeconds);
    return result;
}

}  // namespace sfx
