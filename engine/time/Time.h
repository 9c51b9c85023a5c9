#pragma once

#include <cstdint>

namespace engine {

/// The game's frame clock: one instance, owned by the main loop and read by everything that
/// measures time.
///
/// Each frame starts with `BeginFrame(realDelta)`:
/// - a negative, NaN or infinite real delta counts as 0;
/// - `UnscaledDeltaTime()` = real delta, `DeltaTime()` = real delta x time scale (the scale in
///   force at that call: a scale set later in the frame applies from the next frame on);
/// - `UnscaledTime()` and `TimeSinceStart()` grow by those deltas, `FrameCount()` by one;
/// - the fixed-step accumulator grows by the scaled delta, but by at most `MaximumDeltaTime()`
///   (the rest of a long frame is dropped, so physics cannot fall ever further behind);
///   `FixedStepsThisFrame()` is then the number of whole fixed steps in the accumulator, which
///   keeps the remainder for later frames. A step that is due to within 1e-6 s counts, so
///   frame deltas that add up to a step on paper yield it despite float rounding.
///
/// The main loop then runs `FixedStepsThisFrame()` physics steps, each wrapped in
/// `BeginFixedStep()` / `EndFixedStep()`; in between, `DeltaTime()` reads `FixedDeltaTime()`
/// and `InFixedStep()` is true. The count does not drop as steps run: it is the frame's budget.
class Time {
public:
    /// Default length of one physics step, in seconds of scaled time.
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    /// Default bound on the scaled time one frame adds to the fixed-step accumulator, in seconds.
    static constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;

    /// Starts a frame that took `realDeltaSeconds` of wall-clock time (see the class comment).
    void BeginFrame(float realDeltaSeconds);

    /// Scaled seconds of this frame; the fixed delta while a fixed step runs.
    float DeltaTime() const { return m_InFixedStep ? m_FixedDeltaTime : m_DeltaTime; }
    /// Real seconds of this frame, independent of the time scale.
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    /// Scaled seconds since the clock was created, up to the start of this frame.
    double TimeSinceStart() const { return m_TimeSinceStart; }
    /// Real seconds since the clock was created, up to the start of this frame.
    double UnscaledTime() const { return m_UnscaledTime; }
    /// Number of frames begun so far; 0 before the first `BeginFrame`.
    std::uint64_t FrameCount() const { return m_FrameCount; }

    /// Sets the game speed (1 normal, 0 paused); negative, NaN and infinite values are stored as 0.
    void SetTimeScale(float scale);
    /// The game speed, never negative; 1 by default.
    float TimeScale() const { return m_TimeScale; }

    /// Length of one physics step in scaled seconds; 0.02 by default.
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    /// Changes the physics step length; values that are not positive are refused with a warning.
    void SetFixedDeltaTime(float seconds);
    /// Bound on the scaled seconds a frame feeds the fixed-step accumulator; 1/3 by default.
    float MaximumDeltaTime() const { return m_MaximumDeltaTime; }
    /// Changes that bound; values that are not positive are refused with a warning.
    void SetMaximumDeltaTime(float seconds);
    /// Number of physics steps to run in this frame (see the class comment).
    int FixedStepsThisFrame() const { return m_FixedSteps; }

    /// Marks the start of one physics step: `DeltaTime()` reads the fixed delta until `EndFixedStep()`.
    void BeginFixedStep();
    /// Marks the end of the physics step begun last; ignored outside a step.
    void EndFixedStep() { m_InFixedStep = false; }
    /// True between `BeginFixedStep()` and `EndFixedStep()`.
    bool InFixedStep() const { return m_InFixedStep; }

private:
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    double m_TimeSinceStart = 0.0;
    double m_UnscaledTime = 0.0;
    std::uint64_t m_FrameCount = 0;
    float m_TimeScale = 1.0f;
    float m_FixedDeltaTime = DefaultFixedDeltaTime;
    float m_MaximumDeltaTime = DefaultMaximumDeltaTime;
    double m_FixedAccumulator = 0.0;
    int m_FixedSteps = 0;
    bool m_InFixedStep = false;
};

}  // namespace engine
