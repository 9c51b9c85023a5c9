#pragma once

namespace sfx {

// Attack-decay-sustain-release shape, in seconds; Sustain is a level in [0, 1].
struct EnvelopeSettings {
    double Attack = 0.005;
    double Decay = 0.15;
    double Sustain = 0.7;
    double Release = 0.2;
};

// Gain over time for one note. Reaches exactly 0 at the end of the release, so a note never stops
// on a non-zero sample.
class Envelope {
public:
    explicit Envelope(EnvelopeSettings settings = {});

    // Gain at t seconds after the note starts, for a key held gateSeconds.
    double At(double t, double gateSeconds) const;
    // Seconds until the note is silent: gate plus release.
    double Length(double gateSeconds) const { return gateSeconds + m_Settings.Release; }

    // Linear rise over attack seconds, then exponential fall with time constant tau seconds.
    static double Percussive(double t, double attack, double tau);
    // Smooth single hump over [0, length]: 0 at both ends, 1 at peakAt (a share of length in (0, 1)).
    static double Hump(double t, double length, double peakAt);

private:
    EnvelopeSettings m_Settings;
};

}  // namespace sfx
