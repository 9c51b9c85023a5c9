#pragma once

#include "engine/sequence/Routine.h"
#include "framework/component/GameFrameworkComponent.h"

namespace framework {
class BaseComponent;
}

namespace tervane {

/// Short slow-motion effects on the game speed, for hits. The waits are in real time, so an
/// effect lasts as long whatever slow motion it causes.
class TimeScaleEffectComponent final : public framework::GameFrameworkComponent {
public:
    static constexpr float m_NormalTimeScale = 1.0f;
    static constexpr float m_MinTimeScale = 0.1f;
    /// Change of game speed per real second in the touch-driven slow motion.
    static constexpr float m_TimeScaleChangeSpeed = 0.8f;

    /// 0.5 for 0.3 real seconds, then 1; a new call restarts it.
    void PlayAttackEffect();
    /// 0.3 for 0.5 real seconds, then eased back to 1 over 0.2 real seconds; calls overlap.
    void PlayBeAttackEffect();
    /// 0.5 for 0.5 real seconds, then 1; calls overlap.
    void PlayBeHitFlyEffect();
    /// 0.2, until something else sets the speed.
    void PlayBrakeEffect();
    /// Back to 1.
    void InitTimeScale();
    /// One step of the touch-driven slow motion: slower while the first touch is held, faster otherwise.
    void TimeScaleChange(float realElapseSeconds);

    /// Sets the game speed at once: the slow-motion steps of the characters' feedback sequences
    /// and their restores.
    void SetTimeScale(float speed) const { SetSpeed(speed); }

    /// The game speed this component changes; the framework's unless set otherwise.
    void SetBase(framework::BaseComponent* base) { m_Base = base; }

private:
    framework::BaseComponent* Base() const;
    float GetSpeed() const;
    void SetSpeed(float speed) const;
    static engine::Routine PlayAttackEffectIE(const TimeScaleEffectComponent* self);
    static engine::Routine PlayBeAttackEffectIE(const TimeScaleEffectComponent* self);
    static engine::Routine PlayBeHitFlyEffectIE(const TimeScaleEffectComponent* self);

    framework::BaseComponent* m_Base = nullptr;
};

}  // namespace tervane
