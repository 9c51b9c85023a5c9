/*
 * Filters a stream one sample at a time through two integrators whose state carries over between
 * calls, so an instance should serve one stream, fed in order. The constructor fixes the mode and
 * damping; SetCutoff recomputes the coefficients and leaves that state alone, which lets callers
 * retune between samples.
 */
#include "tools/sfx/StateVariableFilter.h"

#include "tools/sfx/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

StateVariableFilter::StateVariableFilter(FilterMode mode, double cutoffHz, double q)
    : m_Mode(mode), m_K(1.0 / std::max(0.05, q)) {
    SetCutoff(cutoffHz);
}

void StateVariableFilter::SetCutoff(double cutoffHz) {
    // tan grows without bound towards half the sample rate, so the frequency stops at 49% of it.
    const double hz = std::clamp(cutoffHz, 5.0, SampleRate * 0.49);
    const double g = std::tan(std::numbers::pi * hz / SampleRate);
    m_A1 = 1.0 / (1.0 + g * (g + m_K));
    m_A2 = g * m_A1;
    m_A3 = g * m_A2;
}

float StateVariableFilter::Process(float input) {
    const double v0 = input;
    const double v3 = v0 - m_Ic2;
    const double v1 = m_A1 * m_Ic1 + m_A2 * v3;
    const double v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
    m_Ic1 = 2.0 * v1 - m_Ic1;
    m_Ic2 = 2.0 * v2 - m_Ic2;
    switch (m_Mode) {
        case FilterMode::LowPass:
            return static_cast<float>(v2);
        case FilterMode::BandPass:
            return static_cast<float>(m_K * v1);
        case FilterMode::HighPass:
            // What remains of the input once the band and low parts are taken out.
            return static_cast<float>(v0 - m_K * v1 - v2);
    }
    return 0.0f;
}

}  // namespace sfx
