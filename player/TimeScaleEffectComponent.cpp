/*
 * Changes the one game speed for short effects, either through timed routines or in small steps
 * driven by touch. The effects share that speed and keep no record of each other, so the latest
 * write wins. Each routine restores the fixed normal speed, not the speed it found.
 */
#include "player/TimeScaleEffectComponent.h"

#include "engine/core/Engine.h"
#include "flow/GameEntry.h"
#include "framework/component/BaseComponent.h"
#include "player/InputComponent.h"

namespace tervane {
namespace {
constexpr const char* AttackEffectName = "PlayAttackEffectIE";
constexpr float BeAttackTweenSeconds = 0.2f;
}  // namespace

framework::BaseComponent* TimeScaleEffectComponent::Base() const {
    // A base given through `SetBase` takes precedence over the game-wide one.
    return m_Base != nullptr ? m_Base : GameEntry::Base();
}

float TimeScaleEffectComponent::GetSpeed() const {
    auto* base = Base();
    // Without a base the speed reads as normal, and `SetSpeed` drops its writes.
    return base != nullptr ? base->GameSpeed() : m_NormalTimeScale;
}

void TimeScaleEffectComponent::SetSpeed(float speed) const {
    if (auto* base = Base()) {
        base->SetGameSpeed(speed);
    }
}

void TimeScaleEffectComponent::PlayAttackEffect() {
    // Started under a name, unlike the two effects below, so that a repeat replaces the running
    // one.
    engine::Engine::Current()->Sequences().Start(this, AttackEffectName, PlayAttackEffectIE(this));
}

void TimeScaleEffectComponent::PlayBeAttackEffect() {
    engine::Engine::Current()->Sequences().Start(this, PlayBeAttackEffectIE(this));
}

void TimeScaleEffectComponent::PlayBeHitFlyEffect() {
    // Overlapping calls restore independently: with a second hit 0.2 s after the first, the first
    // routine sets 1 at 0.5 s although the second would wait until 0.7 s.
    engine::Engine::Current()->Sequences().Start(this, PlayBeHitFlyEffectIE(this));
}

void TimeScaleEffectComponent::PlayBrakeEffect() {
    SetSpeed(0.2f);
}

void TimeScaleEffectComponent::InitTimeScale() {
    SetSpeed(m_NormalTimeScale);
}

void TimeScaleEffectComponent::TimeScaleChange(float realElapseSeconds) {
    const auto* input = GameEntry::Input();
    const bool held = input != nullptr && input->TouchStay();
    const float speed = GetSpeed();
    if (held) {
        // At 0.8 per real second, going from 1 down to 0.1 takes about 1.1 real seconds.
        if (speed > m_MinTimeScale) {
            SetSpeed(speed - m_TimeScaleChangeSpeed * realElapseSeconds);
        }
    } else if (speed < m_NormalTimeScale) {
        SetSpeed(speed + m_TimeScaleChangeSpeed * realElapseSeconds);
    }
}

engine::Routine TimeScaleEffectComponent::PlayAttackEffectIE(const TimeScaleEffectComponent* self) {
    self->SetSpeed(0.5f);
    // A wait in game time would stretch with the slowdown: 0.3 s at speed 0.5 would last 0.6 real
    // seconds.
    co_await engine::WaitForSecondsRealtime(0.3f);
    self->SetSpeed(m_NormalTimeScale);
}

engine::Routine TimeScaleEffectComponent::PlayBeAttackEffectIE(const TimeScaleEffectComponent* self) {
    self->SetSpeed(0.3f);
    co_await engine::WaitForSecondsRealtime(0.5f);
    // The tween carries the speed back to 1, so this routine ends while the speed is still rising.
    engine::Engine::Current()
        ->Tweens()
        .To([self] { return self->GetSpeed(); }, [self](float speed) { self->SetSpeed(speed); },
            m_NormalTimeScale, BeAttackTweenSeconds)
        .SetUpdate(true)
        .SetTarget(self);
}

engine::Routine TimeScaleEffectComponent::PlayBeHitFlyEffectIE(const TimeScaleEffectComponent* self) {
    self->SetSpeed(0.5f);
    co_await engine::WaitForSecondsRealtime(0.5f);
    self->SetSpeed(m_NormalTimeScale);
}

}  // namespace tervane
