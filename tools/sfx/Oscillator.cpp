/*
 * Produces one waveform sample per call from a phase kept in cycles. Next reads the phase, shapes
 * it, then advances it, so a changing frequency bends the pitch without a jump in phase.
 */
#include "tools/sfx/Oscillator.h"

#include "tools/sfx/AudioBuffer.h"

#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// Correction that rounds off a unit step at phase 0, spread over one sample either side.
double PolyBlep(double phase, double step) {
    // With a step of 0.1 and a phase of 0.05, t is 0.5 and the result -0.25. A zero step reaches
    // neither division.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, double startPhase, double pulseWidth)
    : m_Wave(wave), m_Phase(startPhase - std::floor(startPhase)), m_PulseWidth(pulseWidth) {}

float Oscillator::Next(double frequencyHz) {
    const double step = std::fabs(frequencyHz) / SampleRate;
    const double p = m_Phase;
    double value = 0.0;
    switch (m_Wave) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Waveform::Triangle:
            value = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
            break;
        case Waveform::Saw:
            // The saw falls at the wrap, hence the minus sign.
            value = 2.0 * p - 1.0 - PolyBlep(p, step);
            break;
        case Waveform::Square: {
            // Shifts the phase so the falling edge at m_PulseWidth lands on 0, where PolyBlep
            // expects it.
            double falling = p + 1.0 - m_PulseWidth;
            falling -= std::floor(falling);
            value = (p < m_PulseWidth ? 1.0 : -1.0) + PolyBlep(p, step) - PolyBlep(falling, step);
            break;
        }
    }
    m_Phase += step;
    m_Phase -= std::floor(m_Phase);
    return static_cast<float>(value);
}

}  // namespace sfx
