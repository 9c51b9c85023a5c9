#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Time;

/// Owns and advances every tween. `To` makes a tween that starts on the next frame (see `Tween`
/// for the timing); `Tick()` advances them once per frame, after the clock's `BeginFrame`.
/// Killing, making and querying tweens is safe from inside any tween's setter or callback;
/// tweens made during a tick first move in the next frame.
class TweenManager {
public:
    /// A manager that reads `clock` (which must outlive it).
    explicit TweenManager(const Time& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Tweens a number from its current value to `to` over `duration` seconds.
    Tween& To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    /// Tweens a vector from its current value to `to` over `duration` seconds.
    Tween& To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& to,
              float duration);
    /// Tweens a rotation from its current value to `to` over `duration` seconds, along the
    /// shortest arc; rotations read and written are unit quaternions.
    Tween& To(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set, const glm::quat& to,
              float duration);
    /// Tweens an opacity to `to` over `duration` seconds; values written stay in [0, 1] even when
    /// the ease overshoots.
    Tween& ToAlpha(std::function<float()> get, std::function<void(float)> set, float to, float duration);

    /// Advances every active tween once, then drops the ended ones. A tween whose getter, setter
    /// or callback throws is killed and the exception logged. Ignored, with a warning, when called
    /// from inside a tick or a kill of this manager.
    void Tick();

    /// Kills that tween (see `Tween::Kill`); nothing if it has ended.
    void Kill(TweenId id, bool complete = false);
    /// Kills every active tween of `target` (not those its callbacks make); returns how many.
    /// A null target names no tween.
    int KillTarget(const void* target, bool complete = false);
    /// Kills every active tween.
    void KillAll(bool complete = false);

    /// True while that tween is active.
    bool IsActive(TweenId id) const;
    /// True if `target` (not null) has an active tween.
    bool IsTweening(const void* target) const;
    /// Number of active tweens.
    std::size_t Count() const;

private:
    class BusyScope;

    Tween& Add(Tween::Kind kind, Tween::Value end, float duration, Tween::Getter get, Tween::Setter set);
    Tween* Find(TweenId id) const;
    void RemoveEnded();

    const Time& m_Clock;
    std::vector<std::unique_ptr<Tween>> m_Tweens;
    std::uint64_t m_LastId = 0;
    /// Depth of ticks and kills in progress: while any runs, the list keeps its order and size.
    int m_Busy = 0;
};

}  // namespace engine
