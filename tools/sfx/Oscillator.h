#pragma once

namespace sfx {

enum class Waveform { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator. Saw and square are band-limited at their edges (polyBLEP) so high
// notes do not alias into a buzz. Sine and triangle start at 0 and rise, so a note starts silent.
class Oscillator {
public:
    // startPhase in cycles [0, 1); pulseWidth is the high share of a square cycle, in (0, 1).
    explicit Oscillator(Waveform wave, double startPhase = 0.0, double pulseWidth = 0.5);

    // Value for the current sample, then advances by one sample at frequencyHz (may vary per call).
    float Next(double frequencyHz);

private:
    Waveform m_Wave;
    double m_Phase;
    double m_PulseWidth;
};

}  // namespace sfx
