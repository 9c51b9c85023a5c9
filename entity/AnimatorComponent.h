#pragma once

#include "engine/core/Object.h"
#include "engine/sequence/Routine.h"
#include "framework/component/GameFrameworkComponent.h"

#include <concepts>

namespace tervane {

/// An animator with numbered triggers (a state-machine-driven model).
class IAnimatorTriggers {
public:
    virtual ~IAnimatorTriggers() = default;
    virtual void SetTrigger(int trigger) = 0;
    virtual void ResetTrigger(int trigger) = 0;
};

/// Fires animator triggers that reset themselves 0.2 s of game time later.
class AnimatorComponent final : public framework::GameFrameworkComponent {
public:
    /// Game seconds after which a trigger is reset.
    static constexpr float ResetSeconds = 0.2f;

    /// Sets the trigger and resets it 0.2 s later if the animator still exists; nothing while the
    /// component is disabled. The animator is held weakly.
    template <class Animator>
    requires std::derived_from<Animator, engine::Object> && std::derived_from<Animator, IAnimatorTriggers>
    void SetAutoResetTrigger(Animator* animator, int trigger) {
        StartReset(engine::Handle<engine::Object>(animator), animator, trigger);
    }

    /// True while the component is disabled.
    bool IsEnd() const { return m_IsEnd; }

protected:
    void OnEnable() override { m_IsEnd = false; }
    void OnDisable() override;

private:
    void StartReset(engine::Handle<engine::Object> lifetime, IAnimatorTriggers* animator, int trigger);
    static engine::Routine AutoResetTriggerIE(engine::Handle<engine::Object> lifetime,
                                              IAnimatorTriggers* animator, int trigger, float resetSecond);

    float m_ResetSecond = ResetSeconds;
    bool m_IsEnd = false;
};

}  // namespace tervane
