#pragma once

#include "tools/sfx/AudioBuffer.h"
#include "tools/sfx/Envelope.h"
#include "tools/sfx/Random.h"
#include "tools/sfx/Reverb.h"
#include "tools/sfx/StateVariableFilter.h"

#include <cstddef>
#include <span>

// The instruments: each call renders one note or hit as a mono Signal that starts at its onset and
// ends when it has died away (on a zero sample). Loudness is nominal; the mix sets the balance.
namespace sfx {

// A sine whose pitch falls from StartHz towards EndHz: kicks, hooves, thuds, pops (StartHz below
// EndHz makes it rise).
struct ThumpSettings {
    double StartHz = 160.0;
    double EndHz = 50.0;
    // Time constant of the pitch glide, seconds.
    double GlideTau = 0.03;
    double Attack = 0.001;
    // Time constant of the level decay, seconds.
    double Decay = 0.12;
    // Seconds rendered.
    double Length = 0.5;
    // tanh saturation: 1 is clean, larger is rounder and louder.
    double Drive = 1.0;
};
Signal Thump(const ThumpSettings& settings);

// Filtered white noise with a percussive envelope: hats, snares, hoof clacks, dirt, dust.
struct NoiseBurstSettings {
    FilterMode Mode = FilterMode::BandPass;
    double CutoffHz = 2000.0;
    double Q = 1.0;
    double Attack = 0.001;
    double Decay = 0.05;
    double Length = 0.3;
};
Signal NoiseBurst(Random& random, const NoiseBurstSettings& settings);

// Band-passed noise whose centre glides StartHz -> PeakHz -> EndHz while the level swells to a peak
// at PeakAt (share of the length) and dies: whooshes and swings.
struct NoiseSweepSettings {
    double Length = 0.5;
    double StartHz = 300.0;
    double PeakHz = 3000.0;
    double EndHz = 600.0;
    double PeakAt = 0.45;
    double Q = 1.2;
    // Adds this much low-passed noise under the band for body, relative to the band.
    double Body = 0.0;
};
Signal NoiseSweep(Random& random, const NoiseSweepSettings& settings);

// Frequency-modulated bell: chimes, coins, sparkles. Ratio 2 sounds like a bright harmonic tine,
// 3.5 like a glassy bell.
struct BellSettings {
    double Ratio = 3.5;
    // Modulation depth at the strike; it decays faster than the tone, so the tone mellows.
    double Index = 2.0;
    double IndexDecay = 0.08;
    double Attack = 0.002;
    double Decay = 0.4;
    double Length = 1.2;
};
Signal Bell(double hz, const BellSettings& settings);

// One partial of a struck metal ring.
struct Partial {
    double Ratio = 1.0;
    double Gain = 1.0;
    double Decay = 0.3;
};
// A struck piece of metal: inharmonic partials over baseHz, each decaying on its own, each doubled
// a hair sharp so it beats like a real ring.
Signal Ring(double baseHz, double length, std::span<const Partial> partials);

// Plucked string (Karplus-Strong): warm guitar-like notes for chords and arpeggios.
struct PluckSettings {
    // Share of high partials in the pick, [0, 1].
    double Brightness = 0.5;
    // Seconds for the string to fall by 60 dB, roughly.
    double Sustain = 1.2;
    // The string is damped after this long, seconds.
    double Gate = 1.0;
};
Signal Pluck(Random& random, double hz, const PluckSettings& settings);

// Detuned saws through a low pass: soft pads and brass.
struct PadSettings {
    EnvelopeSettings Shape{0.35, 0.4, 0.8, 0.6};
    int Voices = 3;
    // Spread of the voices, cents.
    double DetuneCents = 9.0;
    double CutoffHz = 1400.0;
    // How far the envelope opens the filter, as a multiple of the cutoff.
    double FilterEnvelope = 0.5;
    double Q = 0.8;
};
Signal Pad(double hz, double gateSeconds, const PadSettings& settings);

// Pulse lead with delayed vibrato and a plucky filter: the tunes.
struct LeadSettings {
    EnvelopeSettings Shape{0.008, 0.18, 0.6, 0.09};
    double PulseWidth = 0.35;
    // Level of a sine an octave below, for weight.
    double SubOctave = 0.25;
    double CutoffHz = 2200.0;
    double FilterEnvelope = 2.0;
    double FilterDecay = 0.12;
    double VibratoHz = 5.5;
    double VibratoCents = 14.0;
    // Vibrato fades in after this long, seconds.
    double VibratoDelay = 0.18;
    // Pitch glide at the start of each note, semitones (negative scoops up into the note).
    double ScoopSemitones = 0.0;
    double ScoopTau = 0.03;
};
Signal Lead(double hz, double gateSeconds, const LeadSettings& settings);

// Bass: saw and sine mixed, filter closing after the attack.
struct BassSettings {
    EnvelopeSettings Shape{0.004, 0.25, 0.55, 0.06};
    // 0 is a pure sine, 1 a pure saw.
    double Saw = 0.5;
    double CutoffHz = 500.0;
    double FilterEnvelope = 2.5;
    double FilterDecay = 0.08;
};
Signal Bass(double hz, double gateSeconds, const BassSettings& settings);

// Adds gain * voice into out from frame start on; what falls past the end is dropped.
void AddInto(Signal& out, const Signal& voice, std::size_t start, float gain);

// Adds wet * the reverb of signal onto it (a one-shot's room; the tail past the end is dropped).
void AddReverb(Signal& signal, const ReverbSettings& settings, float wet);

}  // namespace sfx
