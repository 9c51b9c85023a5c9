#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// What a sequence waits for at one `co_await`; made by the functions below, not directly.
/// Every wait that begins in a frame is first checked by the scheduler's tick of a later frame,
/// so a sequence advances at most one step per frame.
class SequenceWait {
public:
    enum class Kind : std::uint8_t {
        NextFrame,    ///< resume on the next frame's tick
        GameSeconds,  ///< resume once `Seconds()` of scaled game time have passed
        RealSeconds,  ///< resume once `Seconds()` of real time have passed
        Until,        ///< resume on the first tick at which `Condition()` returns true
    };

    /// A wait of that kind; negative or NaN seconds count as 0.
    SequenceWait(Kind kind, float seconds, std::function<bool()> condition);

    /// What the wait is for.
    Kind GetKind() const { return m_Kind; }
    /// Seconds to wait, never negative (0 for the kinds that do not wait for time).
    float Seconds() const { return m_Seconds; }
    /// The condition of an `Until` wait; empty otherwise.
    const std::function<bool()>& Condition() const { return m_Condition; }

private:
    Kind m_Kind;
    float m_Seconds;
    std::function<bool()> m_Condition;
};

/// Waits `seconds` of scaled game time: the sequence resumes on the first tick at which the game
/// time elapsed since the wait began is at least `seconds` (to within 10 microseconds). It
/// stretches under slow motion and never ends while the time scale is 0 (unless `seconds` is 0).
SequenceWait WaitForSeconds(float seconds);

/// Waits `seconds` of real time, whatever the time scale.
SequenceWait WaitForSecondsRealtime(float seconds);

/// Waits until the next frame's tick.
SequenceWait NextFrame();

/// Waits until `condition` returns true; it is called once per tick, from the next frame on.
/// An empty condition counts as true. If it throws, the sequence ends (logged).
SequenceWait WaitUntil(std::function<bool()> condition);

}  // namespace engine
