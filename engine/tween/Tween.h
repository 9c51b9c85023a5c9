#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <variant>

namespace engine {

class Time;

/// How a tween with several loops plays them.
enum class LoopType : std::uint8_t {
    Restart,  ///< every loop runs from the start value to the end value
    Yoyo,     ///< odd loops run backwards, from the end value to the start value
};

/// One running interpolation of a value, reached only through getter and setter functions, made
/// by `TweenManager::To` and configured by chaining the setters below right after it.
///
/// Timing: the tween is first advanced by the manager's tick of the frame after the one that
/// made it; from then on its progress is the clock time (scaled, or real with `SetUpdate(true)`)
/// elapsed since it was made, less the delay. When the delay is over it reads its start value
/// through the getter (unless `From` gave one) and from then on writes the eased value through
/// the setter on every tick. On its last tick it writes the exact end value, ends and calls the
/// OnComplete callback. A tween of duration 0 (or less) does all that on its first tick.
///
/// Lifetime: the manager owns the tween and drops it at the end of the tick during which, or
/// after which, it ends: only until then is a reference valid. Keep the `Id()` to refer to it later.
class Tween {
public:
    /// What a tween interpolates.
    enum class Kind : std::uint8_t {
        Float,     ///< a number, linearly (may overshoot with Back and Elastic eases)
        Alpha,     ///< a number clamped to [0, 1], such as an opacity
        Vector3,   ///< a vector, component by component
        Rotation,  ///< a unit quaternion, along the shortest arc (slerp)
    };
    using Value = std::variant<float, glm::vec3, glm::quat>;
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// The progress curve; OutQuad by default, as in the common tweening libraries.
    Tween& SetEase(Ease ease);
    /// Seconds (of the tween's clock) to wait before starting; 0 by default, negative counts as 0.
    Tween& SetDelay(float seconds);
    /// True to run on real time, so the tween also runs while the game is slowed or paused;
    /// false (the default) for scaled game time. Time already elapsed is kept.
    Tween& SetUpdate(bool unscaled);
    /// Key under which `TweenManager::KillTarget` and `IsTweening` find this tween; none by default.
    Tween& SetTarget(const void* target);
    /// Called once when the tween completes (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    /// Plays the tween `loops` times (negative: for ever, until killed); 1 by default, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Starts from `value` instead of the value read when the tween starts; the value is written
    /// through the setter at once. Refused with a warning if the tween is not of a float kind.
    Tween& From(float value);
    /// As above, for a vector tween.
    Tween& From(const glm::vec3& value);
    /// As above, for a rotation tween.
    Tween& From(const glm::quat& value);

    /// Ends the tween where it is, or with `complete` jumps to its final value (the end value, or
    /// the start value after an even number of Yoyo loops) and calls OnComplete. Nothing if ended.
    void Kill(bool complete = false);

    /// True until the tween completes or is killed.
    bool IsActive() const { return m_Active; }
    /// The id the manager knows this tween by.
    TweenId Id() const { return m_Id; }
    /// The key set by `SetTarget`, or null.
    const void* Target() const { return m_Target; }
    /// What the tween interpolates (fixed by the `To` call that made it).
    Kind GetKind() const { return m_Kind; }

private:
    friend class TweenManager;
    Tween(TweenId id, const Time& clock, Kind kind, Value end, float duration, Getter get, Setter set);

    /// One tick of the manager; may write through the setter, complete and call back.
    void Advance();
    Tween& FromValue(Value value);
    void Complete();
    void CaptureStart();
    double Now() const;
    Value Interpolate(float eased) const;
    Value FinalValue() const;
    Value Normalized(Value value) const;
    void Apply(const Value& value) const;
    bool SameKind(const Value& value) const;

    TweenId m_Id;
    const Time* m_Clock;
    Kind m_Kind;
    Getter m_Get;
    Setter m_Set;
    Value m_Start;
    Value m_End;
    float m_Duration;
    float m_Delay = 0.0f;
    Ease m_Ease = Ease::OutQuad;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_Unscaled = false;
    const void* m_Target = nullptr;
    std::function<void()> m_OnComplete;
    std::uint64_t m_CreatedFrame;
    double m_StartTime;
    bool m_HasStart = false;
    bool m_Active = true;
};

}  // namespace engine
