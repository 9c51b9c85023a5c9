/*
 * Computes gain curves as pure functions of time, so a caller may ask for moments in any order. A
 * held note follows attack, decay and sustain, and once the gate closes the release scales the
 * level reached at that instant.
 */
#include "tools/sfx/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

Envelope::Envelope(EnvelopeSettings settings) : m_Settings(settings) {}

double Envelope::At(double t, double gateSeconds) const {
    const auto held = [this](double time) {
        if (time <= 0.0) {
            return 0.0;
        }
        if (time < m_Settings.Attack) {
            return time / m_Settings.Attack;
        }
        const double decayed =
            m_Settings.Decay > 0.0 ? std::exp(-(time - m_Settings.Attack) / m_Settings.Decay) : 0.0;
        return m_Settings.Sustain + (1.0 - m_Settings.Sustain) * decayed;
    };
    if (t < gateSeconds) {
        return held(t);
    }
    if (m_Settings.Release <= 0.0) {
        return 0.0;
    }
    // A squared ramp leaves the note gently and lands on zero without a corner.
    const double r = std::clamp((t - gateSeconds) / m_Settings.Release, 0.0, 1.0);
    // The release starts from the level at the gate, not from Sustain: with a 0.005 s attack and a
    // 0.0025 s gate it falls from 0.5, and halfway through it is at 0.125.
    return held(gateSeconds) * (1.0 - r) * (1.0 - r);
}

double Envelope::Percussive(double t, double attack, double tau) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

double Envelope::Hump(double t, double length, double peakAt) {
    if (t <= 0.0 || t >= length) {
        return 0.0;
    }
    // With length 1.2 and peakAt 0.35, t = 0.42 gives x = 0.35, a warped time of 0.5 and so a gain
    // of 1.
    const double x = t / length;
    const double peak = std::clamp(peakAt, 0.01, 0.99);
    // Warp time so the peak lands on peakAt, then a raised-sine hump.
    const double warped = x < peak ? 0.5 * x / peak : 0.5 + 0.5 * (x - peak) / (1.0 - peak);
    const double s = std::sin(std::numbers::pi * warped);
    return s * s;
}

}  // namespace sfx
