/*
 * Keeps no speed of its own except the one to restore after a pause; the engine's time scale is
 * the current value, and the paused state is derived from it.
 */
#include "framework/component/BaseComponent.h"

#include "engine/time/Time.h"

namespace framework {

float BaseComponent::GameSpeed() const { return m_Time.TimeScale(); }

void BaseComponent::SetGameSpeed(float speed) { m_Time.SetTimeScale(speed < 0.0f ? 0.0f : speed); }

void BaseComponent::PauseGame() {
    // A second pause must not save the speed again. Pausing at 2 stores 2; saving once more would
    // store 0, and ResumeGame would then restore 0.
    if (IsGamePaused()) {
        return;
    }
    m_SpeedBeforePause = GameSpeed();
    SetGameSpeed(0.0f);
}

void BaseComponent::ResumeGame() {
    if (!IsGamePaused()) {
        return;
    }
    SetGameSpeed(m_SpeedBeforePause);
}

void BaseComponent::ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

bool BaseComponent::IsGamePaused() const { return GameSpeed() <= 0.0f; }

bool BaseComponent::IsNormalGameSpeed() const { return GameSpeed() == 1.0f; }

}  // namespace framework
