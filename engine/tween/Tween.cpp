/*
 * Drives one value from start to end by clock time. `Advance` derives the progress from the total
 * time elapsed rather than adding up deltas, then eases, interpolates and hands the result to the
 * setter; running out of time and `Kill(true)` both end in `Complete`. `m_HasStart` marks the
 * start value as settled, which has to happen before anything is interpolated, and once `m_Active`
 * is cleared, further `Advance` and `Kill` calls do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Float frame deltas rarely add up to a duration exactly; a tween this close to its end is done.
constexpr double EndTolerance = 1e-5;
}  // namespace

// Members initialise in the order the class declares them: `m_Kind` has to precede `m_End`, whose
// `Normalized` call reads it, and `m_Start` has to copy `end` before `m_End` moves from it. An
// infinite or NaN duration becomes 0.
Tween::Tween(TweenId id, const Time& clock, Kind kind, Value end, float duration, Getter get, Setter set)
    : m_Id(id),
      m_Clock(&clock),
      m_Kind(kind),
      m_Get(std::move(get)),
      m_Set(std::move(set)),
      m_Start(end),
      m_End(Normalized(std::move(end))),
      m_Duration(std::isfinite(duration) ? duration : 0.0f),
      m_CreatedFrame(clock.FrameCount()),
      m_StartTime(clock.TimeSinceStart()) {
    if (!m_Get && !m_Set) {
        spdlog::warn("Tween {}: no getter and no setter; it only keeps time", m_Id.Value());
    } else if (!m_Set) {
        spdlog::warn("Tween {}: no setter; nothing will change", m_Id.Value());
    }
}

Tween& Tween::SetEase(Ease ease) {
    m_Ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_Delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (unscaled != m_Unscaled) {
        // The two clocks have different totals, so the start time is moved onto the new one: with
        // 2 s elapsed and the new clock at 50, it becomes 48. The elapsed time has to be read
        // before `m_Unscaled` switches `Now()`.
        const double elapsed = Now() - m_StartTime;
        m_Unscaled = unscaled;
        m_StartTime = Now() - elapsed;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    m_Target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_Loops = loops == 0 ? 1 : loops;
    m_LoopType = type;
    return *this;
}

Tween& Tween::From(float value) {
    return FromValue(value);
}

Tween& Tween::From(const glm::vec3& value) {
    return FromValue(value);
}

Tween& Tween::From(const glm::quat& value) {
    return FromValue(value);
}

Tween& Tween::FromValue(Value value) {
    if (!SameKind(value)) {
        spdlog::warn("Tween {}: From value of the wrong kind ignored", m_Id.Value());
        return *this;
    }
    m_Start = Normalized(std::move(value));
    m_HasStart = true;
    Apply(m_Start);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_Active) {
        return;
    }
    if (complete) {
        Complete();
    } else {
        m_Active = false;
    }
}

void Tween::Advance() {
    if (!m_Active || m_Clock->FrameCount() <= m_CreatedFrame) {
        return;
    }
    const double elapsed = Now() - m_StartTime - m_Delay;
    // Leaving before `CaptureStart` lets the getter see the value as it is when the delay ends.
    if (elapsed + EndTolerance < 0.0) {
        return;
    }
    CaptureStart();
    const double total = static_cast<double>(m_Duration) * std::max(m_Loops, 1);
    // A duration of 0 or less has to leave here, before the division below, even when looping for
    // ever.
    if (m_Duration <= 0.0f || (m_Loops > 0 && elapsed + EndTolerance >= total)) {
        Complete();
        return;
    }
    // With a duration of 2 and 3.5 s elapsed, `loops` is 1.75: loop 1, progress 0.75, which Yoyo
    // plays as 0.25. The tolerance above can let a slightly negative `elapsed` through, hence the
    // `max`.
    const double loops = std::max(elapsed, 0.0) / m_Duration;
    const double loop = std::floor(loops);
    const float progress = static_cast<float>(loops - loop);
    const bool backwards = m_LoopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    Apply(Interpolate(EvaluateEase(m_Ease, backwards ? 1.0f - progress : progress)));
}

void Tween::Complete() {
    // Needed even when killed during the delay, as the final value may be the start value.
    CaptureStart();
    // Ended before the setter and the callback run, so that either may kill this tween (or its
    // whole target) again without effect.
    m_Active = false;
    Apply(FinalValue());
    if (m_OnComplete) {
        // Called from a local, so a callback that sets a new OnComplete on this tween does not
        // destroy itself while running.
        std::function<void()> callback = std::move(m_OnComplete);
        callback();
    }
}

void Tween::CaptureStart() {
    if (m_HasStart) {
        return;
    }
    // Set before the getter runs, so a getter that completes this tween is not called again from
    // here.
    m_HasStart = true;
    if (m_Get) {
        Value start = m_Get();
        if (SameKind(start)) {
            m_Start = Normalized(std::move(start));
            return;
        }
    }
    // Without a getter value of the right kind, start equals end and the tween holds the end
    // value.
    m_Start = m_End;
}

double Tween::Now() const {
    return m_Unscaled ? m_Clock->UnscaledTime() : m_Clock->TimeSinceStart();
}

Tween::Value Tween::Interpolate(float eased) const {
    switch (m_Kind) {
        case Kind::Float: {
            const float a = std::get<float>(m_Start);
            return a + (std::get<float>(m_End) - a) * eased;
        }
        case Kind::Alpha: {
            const float a = std::get<float>(m_Start);
            return std::clamp(a + (std::get<float>(m_End) - a) * eased, 0.0f, 1.0f);
        }
        case Kind::Vector3: {
            const glm::vec3& a = std::get<glm::vec3>(m_Start);
            return a + (std::get<glm::vec3>(m_End) - a) * eased;
        }
        case Kind::Rotation:
            return glm::normalize(
                glm::slerp(std::get<glm::quat>(m_Start), std::get<glm::quat>(m_End), eased));
    }
    return m_End;
}

Tween::Value Tween::FinalValue() const {
    // After an even number of Yoyo loops the tween is back where it started.
    const bool endsBackwards = m_LoopType == LoopType::Yoyo && m_Loops > 0 && m_Loops % 2 == 0;
    // Two Yoyo loops finish at the start value, three at the end value; an endless tween completed
    // by `Kill(true)` takes the end value.
    return endsBackwards ? m_Start : m_End;
}

Tween::Value Tween::Normalized(Value value) const {
    if (m_Kind == Kind::Alpha) {
        return std::clamp(std::get<float>(value), 0.0f, 1.0f);
    }
    if (m_Kind == Kind::Rotation) {
        // Authored rotations are often rounded (0, 0, -0.26, 0.96); setters expect unit ones.
        return glm::normalize(std::get<glm::quat>(value));
    }
    return value;
}

void Tween::Apply(const Value& value) const {
    if (m_Set) {
        m_Set(value);
    }
}

bool Tween::SameKind(const Value& value) const {
    switch (m_Kind) {
        case Kind::Float:
        case Kind::Alpha:
            return std::holds_alternative<float>(value);
        case Kind::Vector3:
            return std::holds_alternative<glm::vec3>(value);
        case Kind::Rotation:
            return std::holds_alternative<glm::quat>(value);
    }
    return false;
}

}  // namespace engine
