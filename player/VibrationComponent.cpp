/*
 * Plays haptic pulses when the user's switch allows it, translating the game's pulse kinds into
 * those the device offers. The switch lives in memory, where playback reads it, and `SetSwitch`
 * copies it to the settings store.
 */
#include "player/VibrationComponent.h"

#include "engine/input/IHaptics.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/SettingComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void VibrationComponent::SetSwitch(bool sw) {
    m_Switch = sw;
    // The value goes into the store before the save, so that the save includes it.
    GameEntry::Setting()->SetBool(Constant::Setting::Vibration, sw);
    SaveSettings("switching vibration");
}

void VibrationComponent::PlayVibration(HapticTypes hapticType) {
    if (!m_Switch) {
        return;
    }
    // Translated before the device check because the log line names the device pulse too.
    const engine::HapticType pulse = ToDevicePulse(hapticType);
    if (m_Haptics != nullptr) {
        m_Haptics->Pulse(pulse);
    } else {
        spdlog::debug("Haptic pulse {} (no haptics on this device)", engine::HapticTypeName(pulse));
    }
}

engine::HapticType VibrationComponent::ToDevicePulse(HapticTypes hapticType) {
    switch (hapticType) {
        case HapticTypes::Selection:
            return engine::HapticType::Selection;
        case HapticTypes::Success:
            return engine::HapticType::Success;
        case HapticTypes::Warning:
            return engine::HapticType::Warning;
        case HapticTypes::Failure:
            return engine::HapticType::Failure;
        case HapticTypes::LightImpact:
        case HapticTypes::SoftImpact:
            return engine::HapticType::LightImpact;
        case HapticTypes::MediumImpact:
            return engine::HapticType::MediumImpact;
        case HapticTypes::HeavyImpact:
        case HapticTypes::RigidImpact:
            return engine::HapticType::HeavyImpact;
    }
    // Reached only by a value outside the listed kinds, such as one cast from an integer. With no
    // `default` above, compilers can warn when a new kind is left unmapped.
    return engine::HapticType::LightImpact;
}

}  // namespace tervane
