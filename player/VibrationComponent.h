#pragma once

#include "engine/feedback/HapticType.h"
#include "framework/component/GameFrameworkComponent.h"

namespace engine {
class IHaptics;
}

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

    /// Where pulses go: the device's haptics, which must outlive the component or be reset to null.
    /// Without any (a headless run) pulses are only logged at debug level.
    void SetHaptics(engine::IHaptics* haptics) { m_Haptics = haptics; }

    /// The device pulse that plays `hapticType`; the rigid and soft impacts, which phones without
    /// them play as the nearest impact, become the heavy and the light one.
    static engine::HapticType ToDevicePulse(HapticTypes hapticType);

private:
    bool m_Switch = true;
    engine::IHaptics* m_Haptics = nullptr;
};

}  // namespace tervane
