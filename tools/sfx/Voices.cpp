/*
 * Computes instrument voices sample by sample and returns them as new Signals. Struck and plucked
 * voices have a length set by their settings or arguments, and most fade their last samples with
 * CloseTail. Pad, Lead and Bass hold for a gate time and take their length from Envelope::Length,
 * which allows for the release. Oscillators, filters and delay lines are local to a call, so notes
 * share nothing but the Random passed in. AddInto and AddReverb then work in place on finished
 * signals.
 */
#include "tools/sfx/Voices.h"

#include "tools/sfx/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sfx {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

double Time(std::size_t frame) {
    return static_cast<double>(frame) / SampleRate;
}

// Turns a pitch offset into a frequency ratio: 1200 cents doubles the frequency, 100 cents is a
// factor of about 1.0595.
double Cents(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Last few milliseconds ramp to zero: a voice cut at its length never ends on a step.
void CloseTail(Signal& voice, double seconds = 0.004) {
    // Limited to the voice's size so a very short voice is not indexed before its start. The loop
    // runs backwards from the end: i = 0 zeroes the last sample, and with n = 100 the sample 50
    // before it is halved.
    const std::size_t n = std::min(voice.size(), SecondsToFrames(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        voice[voice.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

}  // namespace

Signal Thump(const ThumpSettings& settings) {
    Signal out(SecondsToFrames(settings.Length));
    // Counted in cycles and summed up step by step, because the frequency changes all the time;
    // sin(TwoPi * hz * t) with a moving hz would bend the pitch wrongly. Starting at 0 makes the
    // first sample zero.
    double phase = 0.0;
    const double drive = std::max(1.0, settings.Drive);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // After one GlideTau about 37% of the gap is left: from 160 to 50 Hz with 0.03 s, the
        // pitch at 30 ms is about 90 Hz.
        const double hz =
            settings.EndHz + (settings.StartHz - settings.EndHz) * std::exp(-t / settings.GlideTau);
        const double level = Envelope::Percussive(t, settings.Attack, settings.Decay);
        // Dividing by tanh(drive) keeps full level at 1 for any drive, so drive lifts the quieter
        // parts instead: a value of 0.5 comes out near 0.61 at drive 1 and near 0.91 at drive 3.
        out[i] = static_cast<float>(std::tanh(drive * level * std::sin(TwoPi * phase)) / std::tanh(drive));
        phase += hz / SampleRate;
    }
    CloseTail(out);
    return out;
}

Signal NoiseBurst(Random& random, const NoiseBurstSettings& settings) {
    Signal out(SecondsToFrames(settings.Length));
    StateVariableFilter filter(settings.Mode, settings.CutoffHz, settings.Q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double level = Envelope::Percussive(Time(i), settings.Attack, settings.Decay);
        // The level is applied after the filter, so it fades the filter's ringing along with the
        // noise.
        out[i] = static_cast<float>(filter.Process(random.Bipolar()) * level);
    }
    CloseTail(out);
    return out;
}

Signal NoiseSweep(Random& random, const NoiseSweepSettings& settings) {
    Signal out(SecondsToFrames(settings.Length));
    StateVariableFilter band(FilterMode::BandPass, settings.StartHz, settings.Q);
    StateVariableFilter body(FilterMode::LowPass, 350.0, 0.7);
    const double peakTime = settings.Length * settings.PeakAt;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Glide in the log domain so the sweep sounds even.
        double hz = 0.0;
        // With PeakAt at 0 this branch is skipped, which avoids dividing by a zero peakTime. The
        // frequencies must be above zero for the ratios to work. Halfway from 300 to 3000 Hz the
        // centre is at about 949 Hz, not 1650.
        if (t < peakTime) {
            hz = settings.StartHz * std::pow(settings.PeakHz / settings.StartHz, t / peakTime);
        } else {
            const double x = (t - peakTime) / (settings.Length - peakTime);
            hz = settings.PeakHz * std::pow(settings.EndHz / settings.PeakHz, x);
        }
        band.SetCutoff(hz);
        // One draw feeds both filters, so band and body are parts of the same noise.
        const float noise = random.Bipolar();
        const double level = Envelope::Hump(t, settings.Length, settings.PeakAt);
        out[i] = static_cast<float>(level * (band.Process(noise) + settings.Body * body.Process(noise)));
    }
    return out;
}

Signal Bell(double hz, const BellSettings& settings) {
    Signal out(SecondsToFrames(settings.Length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double index = settings.Index * std::exp(-t / settings.IndexDecay);
        // The pitch is constant, so phase can come straight from t. The modulator adds tones at
        // multiples of its frequency around hz: for 400 Hz and Ratio 3.5 it runs at 1400 Hz and
        // gives 1000 and 1800 Hz, which are not harmonics of 400.
        const double modulator = std::sin(TwoPi * hz * settings.Ratio * t);
        const double level = Envelope::Percussive(t, settings.Attack, settings.Decay);
        out[i] = static_cast<float>(level * std::sin(TwoPi * hz * t + index * modulator));
    }
    CloseTail(out);
    return out;
}

Signal Ring(double baseHz, double length, std::span<const Partial> partials) {
    Signal out(SecondsToFrames(length));
    for (const Partial& partial : partials) {
        const double hz = baseHz * partial.Ratio;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = Time(i);
            const double level = partial.Gain * Envelope::Percussive(t, 0.0005, partial.Decay);
            // Seven cents above 1000 Hz is about 1004 Hz, so the pair beats some four times a
            // second. The unequal weights let the beat dip to 0.2 of its peak rather than to
            // silence.
            const double tone = 0.6 * std::sin(TwoPi * hz * t) + 0.4 * std::sin(TwoPi * hz * Cents(7.0) * t);
            // Partials add up without scaling, so their gains together set the peak. An empty span
            // leaves the signal silent.
            out[i] += static_cast<float>(level * tone);
        }
    }
    CloseTail(out);
    return out;
}

Signal Pluck(Random& random, double hz, const PluckSettings& settings) {
    // The extra 0.08 s leaves room for the muted string to die away after the gate.
    const double length = settings.Gate + 0.08;
    Signal out(SecondsToFrames(length));
    // The string: a delay line, a two-tap average (half a sample of delay, the string's loss of
    // highs) and an all-pass for the fraction of a sample that tunes it.
    const double period = SampleRate / hz;
    // At 44100 samples a second, 441 Hz has a period of 100: the line takes 99, the average 0.5
    // and the all-pass the other 0.5, giving a coefficient of 1/3. Taking off 0.6 rather than 0.5
    // keeps the fraction at 0.1 or more while the minimum of 2 does not apply, so the coefficient
    // stays clear of 1.
    const auto lineLength = static_cast<std::size_t>(std::max(2.0, std::floor(period - 0.6)));
    const double fraction = period - 0.5 - static_cast<double>(lineLength);
    const double allPass = (1.0 - fraction) / (1.0 + fraction);
    // Pick: noise softened by a low pass; less brightness, rounder tone.
    std::vector<double> line(lineLength);
    StateVariableFilter pick(FilterMode::LowPass, 300.0 + 9000.0 * settings.Brightness, 0.6);
    for (double& sample : line) {
        sample = pick.Process(random.Bipolar());
    }
    // Loss per trip round the string for a 60 dB fall over Sustain seconds; once the gate closes the
    // string is muted much faster.
    const double heldLoss = std::pow(0.001, period / (SampleRate * std::max(0.05, settings.Sustain)));
    const double mutedLoss = std::pow(0.001, period / (SampleRate * 0.05));
    const auto gateFrames = SecondsToFrames(settings.Gate);
    std::size_t index = 0;
    double lastSample = 0.0;
    double allPassIn = 0.0;
    double allPassOut = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double sample = line[index];
        out[i] = static_cast<float>(sample);
        const double averaged = 0.5 * (sample + lastSample);
        lastSample = sample;
        const double tuned = allPass * averaged + allPassIn - allPass * allPassOut;
        allPassIn = averaged;
        allPassOut = tuned;
        // Written back after the old value was read, to be heard one trip later. Closing the gate
        // changes just this factor, so the output has no jump there.
        line[index] = (i < gateFrames ? heldLoss : mutedLoss) * tuned;
        index = (index + 1) % lineLength;
    }
    // The first period is the raw pick; a tiny ramp keeps it from starting on a step.
    const std::size_t ramp = std::min(out.size(), SecondsToFrames(0.002));
    for (std::size_t i = 0; i < ramp; ++i) {
        out[i] *= static_cast<float>(i) / static_cast<float>(ramp);
    }
    CloseTail(out, 0.02);
    return out;
}

Signal Pad(double hz, double gateSeconds, const PadSettings& settings) {
    const Envelope envelope(settings.Shape);
    Signal out(SecondsToFrames(envelope.Length(gateSeconds)));
    const int voices = std::max(1, settings.Voices);
    std::vector<Oscillator> oscillators;
    std::vector<double> ratios;
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly around the note: three voices at 9 cents get -9, 0 and 9. A
        // single voice stays in tune and must skip the division by voices - 1.
        const double spread = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0) * settings.DetuneCents;
        ratios.push_back(Cents(spread));
        oscillators.emplace_back(Waveform::Saw, 0.37 * v);
    }
    StateVariableFilter filter(FilterMode::LowPass, settings.CutoffHz, settings.Q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double level = envelope.At(Time(i), gateSeconds);
        double sum = 0.0;
        for (std::size_t v = 0; v < oscillators.size(); ++v) {
            sum += oscillators[v].Next(hz * ratios[v]);
        }
        // The same level drives loudness and brightness: a cutoff of 1400 Hz with FilterEnvelope
        // 0.5 reaches 2100 Hz at full level.
        filter.SetCutoff(settings.CutoffHz * (1.0 + settings.FilterEnvelope * level));
        // Dividing by the voice count keeps more voices from making the pad louder.
        out[i] = static_cast<float>(level * filter.Process(static_cast<float>(sum / voices)));
    }
    return out;
}

Signal Lead(double hz, double gateSeconds, const LeadSettings& settings) {
    const Envelope envelope(settings.Shape);
    Signal out(SecondsToFrames(envelope.Length(gateSeconds)));
    Oscillator pulse(Waveform::Square, 0.0, settings.PulseWidth);
    Oscillator sub(Waveform::Sine);
    Oscillator vibrato(Waveform::Sine);
    StateVariableFilter filter(FilterMode::LowPass, settings.CutoffHz, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Zero until VibratoDelay, then full depth 0.15 s later, at 0.33 s with the defaults. The
        // vibrato oscillator runs from the start all the same.
        const double vibratoDepth =
            std::clamp((t - settings.VibratoDelay) / 0.15, 0.0, 1.0) * settings.VibratoCents;
        const double scoop = settings.ScoopSemitones * std::exp(-t / settings.ScoopTau);
        // Vibrato and scoop are added in cents, hence the 100 per semitone, so they bend low and
        // high notes by the same interval. A scoop of -2 semitones has shrunk to about -0.74 after
        // one ScoopTau.
        const double pitch = hz * Cents(vibratoDepth * vibrato.Next(settings.VibratoHz) + 100.0 * scoop);
        const double tone = 0.8 * pulse.Next(pitch) + settings.SubOctave * sub.Next(pitch * 0.5);
        // With the defaults the cutoff starts at 6600 Hz and settles towards 2200 Hz; this is the
        // pluck at the front of the note.
        filter.SetCutoff(settings.CutoffHz *
                         (1.0 + settings.FilterEnvelope * std::exp(-t / settings.FilterDecay)));
        out[i] = static_cast<float>(envelope.At(t, gateSeconds) * filter.Process(static_cast<float>(tone)));
    }
    return out;
}

Signal Bass(double hz, double gateSeconds, const BassSettings& settings) {
    const Envelope envelope(settings.Shape);
    Signal out(SecondsToFrames(envelope.Length(gateSeconds)));
    Oscillator saw(Waveform::Saw);
    Oscillator sine(Waveform::Sine);
    StateVariableFilter filter(FilterMode::LowPass, settings.CutoffHz, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The weights sum to 1, so Saw changes the tone without raising the possible peak.
        const double tone = settings.Saw * saw.Next(hz) + (1.0 - settings.Saw) * sine.Next(hz);
        filter.SetCutoff(settings.CutoffHz *
                         (1.0 + settings.FilterEnvelope * std::exp(-t / settings.FilterDecay)));
        out[i] = static_cast<float>(envelope.At(t, gateSeconds) * filter.Process(static_cast<float>(tone)));
    }
    return out;
}

void AddInto(Signal& out, const Signal& voice, std::size_t start, float gain) {
    // A start at or past the end of out adds nothing. Existing content is kept, so voices can be
    // layered in any order.
    for (std::size_t i = 0; i < voice.size() && start + i < out.size(); ++i) {
        out[start + i] += gain * voice[i];
    }
}

void AddReverb(Signal& signal, const ReverbSettings& settings, float wet) {
    Reverb reverb(settings);
    float left = 0.0f;
    float right = 0.0f;
    for (float& sample : signal) {
        // Reads the dry sample before the wet part is added to it, so this loop does not feed the
        // reverb its own output. The two sides are averaged to mono.
        reverb.Process(sample, left, right);
        sample += wet * 0.5f * (left + right);
    }
}

}  // namespace sfx
