/*
 * Runs tweens from one list of owned objects: the typed entry points wrap their getter and setter
 * and append a tween, a tick advances the list in creation order, and ended tweens are swept out
 * at the end of that tick. A kill leaves its tween in the list until the next sweep, so queries
 * test activity, not mere presence. Ticks and kills share a depth counter, and a tick requested
 * while it is above zero is refused, so nothing is removed while callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

namespace {

template <class T>
Tween::Getter WrapGetter(std::function<T()> get) {
    // An empty function must stay empty: wrapped in a lambda it would look callable and throw
    // std::bad_function_call only when used.
    if (!get) {
        return {};
    }
    return [get = std::move(get)]() -> Tween::Value { return get(); };
}

template <class T, class Set>
Tween::Setter WrapSetter(Set set) {
    if (!set) {
        return {};
    }
    // std::get throws std::bad_variant_access if the value holds another type, so T must match the
    // end value and getter given to the same Add call.
    return [set = std::move(set)](const Tween::Value& value) { set(std::get<T>(value)); };
}

}  // namespace

/// Counts a tick or kill in progress for as long as it runs, even when a callback throws.
class TweenManager::BusyScope {
public:
    explicit BusyScope(int& depth) : m_Depth(&depth) { ++*m_Depth; }
    ~BusyScope() { Release(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    void Release() {
        // Clearing the pointer makes a second release do nothing, so an early Release followed by
        // the destructor lowers the depth once.
        if (m_Depth != nullptr) {
            --*m_Depth;
            m_Depth = nullptr;
        }
    }

private:
    int* m_Depth;
};

TweenManager::TweenManager(const Time& clock) : m_Clock(clock) {}

TweenManager::~TweenManager() {
    // Callbacks' captures are destroyed here and may still call back into the manager.
    std::vector<std::unique_ptr<Tween>> tweens = std::move(m_Tweens);
    // A moved-from vector has no guaranteed contents; clearing it makes sure that late calls find
    // no tween that is being destroyed.
    m_Tweens.clear();
    tweens.clear();
}

Tween& TweenManager::To(std::function<float()> get, std::function<void(float)> set, float to,
                        float duration) {
    return Add(Tween::Kind::Float, to, duration, WrapGetter(std::move(get)),
               WrapSetter<float>(std::move(set)));
}

Tween& TweenManager::To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                        const glm::vec3& to, float duration) {
    return Add(Tween::Kind::Vector3, to, duration, WrapGetter(std::move(get)),
               WrapSetter<glm::vec3>(std::move(set)));
}

Tween& TweenManager::To(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                        const glm::quat& to, float duration) {
    return Add(Tween::Kind::Rotation, to, duration, WrapGetter(std::move(get)),
               WrapSetter<glm::quat>(std::move(set)));
}

Tween& TweenManager::ToAlpha(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration) {
    return Add(Tween::Kind::Alpha, to, duration, WrapGetter(std::move(get)),
               WrapSetter<float>(std::move(set)));
}

Tween& TweenManager::Add(Tween::Kind kind, Tween::Value end, float duration, Tween::Getter get,
                         Tween::Setter set) {
    // Incremented before use, so the first id is 1 and 0 stays free for the id that names nothing.
    const TweenId id(++m_LastId);
    m_Tweens.push_back(std::unique_ptr<Tween>(
        new Tween(id, m_Clock, kind, std::move(end), duration, std::move(get), std::move(set))));
    // The reference survives growth of the vector, because the tween lives on the heap; it dangles
    // once a tick has removed the ended tween.
    return *m_Tweens.back();
}

void TweenManager::Tick() {
    // A nested tick would reach RemoveEnded and shrink the list under the outer loop, whose count
    // is already fixed.
    if (m_Busy > 0) {
        spdlog::warn("TweenManager: Tick called from inside a tween or a kill; ignored");
        return;
    }
    BusyScope busy(m_Busy);
    // Tweens made by callbacks are appended past `count` and wait for the next frame anyway.
    const std::size_t count = m_Tweens.size();
    // Indexed because a callback may append a tween and reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *m_Tweens[i];
        try {
            tween.Advance();
        } catch (const std::exception& error) {
            spdlog::error("TweenManager: tween {} killed by an exception: {}", tween.Id().Value(),
                          error.what());
            // Clearing the flag directly ends the tween without running any more of its code,
            // which might throw again.
            tween.m_Active = false;
        } catch (...) {
            spdlog::error("TweenManager: tween {} killed by an exception of unknown type",
                          tween.Id().Value());
            tween.m_Active = false;
        }
    }
    // The sweep changes the list's order and size, which is allowed only once this tick no longer
    // counts as in progress.
    busy.Release();
    RemoveEnded();
}

void TweenManager::Kill(TweenId id, bool complete) {
    if (Tween* tween = Find(id)) {
        // Blocks a tick from inside the kill's callbacks, which could destroy this tween while its
        // Kill is still running.
        BusyScope busy(m_Busy);
        tween->Kill(complete);
    }
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Without this, null would match every active tween that has no target set.
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    BusyScope busy(m_Busy);
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *m_Tweens[i];
        // Activity is checked on arrival, since an earlier kill's callback may have ended this
        // one. With three matching tweens, if killing the first also ends the second, the result
        // is 2.
        if (tween.IsActive() && tween.Target() == target) {
            tween.Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    BusyScope busy(m_Busy);
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        m_Tweens[i]->Kill(complete);
    }
}

bool TweenManager::IsActive(TweenId id) const {
    const Tween* tween = Find(id);
    return tween != nullptr && tween->IsActive();
}

bool TweenManager::IsTweening(const void* target) const {
    return target != nullptr && std::any_of(m_Tweens.begin(), m_Tweens.end(), [&](const auto& tween) {
               return tween->IsActive() && tween->Target() == target;
           });
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const auto& tween) { return tween->IsActive(); }));
}

// Linear search that can also return an ended tween awaiting the sweep, so callers needing a live
// one must check.
Tween* TweenManager::Find(TweenId id) const {
    for (const auto& tween : m_Tweens) {
        if (tween->Id() == id) {
            return tween.get();
        }
    }
    return nullptr;
}

void TweenManager::RemoveEnded() {
    // Move the ended tweens out first: destroying their callbacks may call back into the manager,
    // which must then find its list whole.
    std::vector<std::unique_ptr<Tween>> ended;
    // Stable, so survivors keep their creation order: A, ended B, C becomes A, C, B with `kept` at
    // B.
    auto kept = std::stable_partition(m_Tweens.begin(), m_Tweens.end(),
                                      [](const auto& tween) { return tween->IsActive(); });
    std::move(kept, m_Tweens.end(), std::back_inserter(ended));
    // These pointers are null after the move, so the callbacks die only when `ended` leaves scope.
    m_Tweens.erase(kept, m_Tweens.end());
}

}  // namespace engine
