#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Float frame deltas rarely add up to a step length exactly; a step this close to due is due.
constexpr double StepTolerance = 1e-6;
}  // namespace

void Time::BeginFrame(float realDeltaSeconds) {
    // One NaN or infinite delta would poison every accumulated time for the rest of the run.
    const float real = realDeltaSeconds > 0.0f && std::isfinite(realDeltaSeconds) ? realDeltaSeconds : 0.0f;
    m_InFixedStep = false;
    m_UnscaledDeltaTime = real;
    m_DeltaTime = real * m_TimeScale;
    m_UnscaledTime += real;
    m_TimeSinceStart += m_DeltaTime;
    ++m_FrameCount;

    m_FixedAccumulator += std::min(static_cast<double>(m_DeltaTime), static_cast<double>(m_MaximumDeltaTime));
    const double step = m_FixedDeltaTime;
    const double steps = std::floor((m_FixedAccumulator + StepTolerance) / step);
    m_FixedSteps = static_cast<int>(steps);
    m_FixedAccumulator = std::max(0.0, m_FixedAccumulator - steps * step);
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        spdlog::warn("Time: time scale {} stored as 0", scale);
        scale = 0.0f;
    }
    m_TimeScale = scale > 0.0f ? scale : 0.0f;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        spdlog::warn("Time: fixed delta time {} refused, keeping {}", seconds, m_FixedDeltaTime);
        return;
    }
    m_FixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        spdlog::warn("Time: maximum delta time {} refused, keeping {}", seconds, m_MaximumDeltaTime);
        return;
    }
    m_MaximumDeltaTime = seconds;
}

void Time::BeginFixedStep() {
    if (m_InFixedStep) {
        spdlog::warn("Time: BeginFixedStep while a fixed step is already running");
    }
    m_InFixedStep = true;
}

}  // namespace engine
