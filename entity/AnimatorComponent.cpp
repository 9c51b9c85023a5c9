/*
 * Runs one timed routine per trigger request, each started under this component as its owner, so
 * that disabling the component can stop them together.
 */
#include "entity/AnimatorComponent.h"

#include "engine/core/Engine.h"

namespace tervane {

void AnimatorComponent::OnDisable() {
    m_IsEnd = true;
    if (auto* engine = engine::Engine::Current()) {
        engine->Sequences().StopAll(this);
    }
}

void AnimatorComponent::StartReset(engine::Handle<engine::Object> lifetime, IAnimatorTriggers* animator,
                                   int trigger) {
    auto* engine = engine::Engine::Current();
    // A request is dropped whole here, so a trigger is not set when no reset could be scheduled
    // for it.
    if (m_IsEnd || engine == nullptr || lifetime.Get() == nullptr) {
        return;
    }
    engine->Sequences().Start(this, AutoResetTriggerIE(lifetime, animator, trigger, m_ResetSecond));
}

engine::Routine AnimatorComponent::AutoResetTriggerIE(engine::Handle<engine::Object> lifetime,
                                                      IAnimatorTriggers* animator, int trigger,
                                                      float resetSecond) {
    animator->SetTrigger(trigger);
    co_await engine::WaitForSeconds(resetSecond);
    // The animator may have been destroyed during the wait; the raw pointer cannot show that, so
    // the weak handle to the same object is asked first.
    if (lifetime.Get() != nullptr) {
        animator->ResetTrigger(trigger);
    }
}

}  // namespace tervane
