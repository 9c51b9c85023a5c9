#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <functional>

namespace tervane {

/// Haptic pulse kinds of the haptics library.
enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// Haptic pulses, gated by the user's vibration switch (persisted at every change).
class VibrationComponent final : public framework::GameFrameworkComponent {
public:
    /// Sets the switch, stores it under "Setting.Vibration" and saves the store at once.
    void SetSwitch(bool sw);
    /// Whether haptic pulses are allowed.
    bool Switch() const { return m_Switch; }
    /// One pulse of that type if the switch is on; otherwise nothing.
    void PlayVibration(HapticTypes hapticType);

    /// Where pulses go (the platform's haptics); by default they are only logged.
    void SetHaptics(std::function<void(HapticTypes)> haptics) { m_Haptics = std::move(haptics); }

private:
    bool m_Switch = true;
    std::function<void(HapticTypes)> m_Haptics;
};

}  // namespace tervane
