#include "player/VibrationComponent.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/SettingComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void VibrationComponent::SetSwitch(bool sw) {
    m_Switch = sw;
    GameEntry::Setting()->SetBool(Constant::Setting::Vibration, sw);
    SaveSettings("switching vibration");
}

void VibrationComponent::PlayVibration(HapticTypes hapticType) {
    if (!m_Switch) {
        return;
    }
    if (m_Haptics) {
        m_Haptics(hapticType);
    } else {
        spdlog::debug("Haptic pulse {}", static_cast<int>(hapticType));
    }
}

}  // namespace tervane
