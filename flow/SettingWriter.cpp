/*
 * Saves the settings store for its callers; with no settings component it does nothing, and a
 * failed save is logged without being reported back.
 */
#include "flow/SettingWriter.h"

#include "flow/GameEntry.h"
#include "framework/component/SettingComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void SaveSettings(std::string_view reason) {
    auto* settings = GameEntry::Setting();
    if (settings == nullptr) {
        return;
    }
    auto result = settings->Save();
    if (!result.Ok) {
        spdlog::error("Could not save the settings after {}: {}", reason, result.Message);
    }
}

}  // namespace tervane
