#pragma once

namespace sfx {

enum class FilterMode { LowPass, BandPass, HighPass };

// Two-pole state-variable filter (trapezoidal integration). Stays stable when the cutoff moves every
// sample, which the sweeps and filter envelopes rely on.
class StateVariableFilter {
public:
    // cutoffHz is clamped below Nyquist; q = 0.707 is a flat low/high pass, higher rings. The band pass
    // has unit gain at its centre whatever q is.
    StateVariableFilter(FilterMode mode, double cutoffHz, double q = 0.707);

    // Moves the cutoff (Hz) from the next sample on, keeping the filter's state.
    void SetCutoff(double cutoffHz);
    // Filters one sample.
    float Process(float input);

private:
    FilterMode m_Mode;
    double m_K;
    double m_A1 = 0.0;
    double m_A2 = 0.0;
    double m_A3 = 0.0;
    double m_Ic1 = 0.0;
    double m_Ic2 = 0.0;
};

}  // namespace sfx
