/*
 * Turns the two texts handed over at construction into usable data, each through its own init
 * call. The build information is parsed into a struct kept here, while the dictionary text goes to
 * the localization component, which must exist by then. Neither call depends on the other.
 */
#include "flow/BuiltinDataComponent.h"

#include "flow/GameEntry.h"
#include "framework/component/LocalizationComponent.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace tervane {

BuiltinDataComponent::BuiltinDataComponent(std::optional<std::string> buildInfoText,
                                           std::optional<std::string> defaultDictionaryText)
    : m_BuildInfoTextAsset(std::move(buildInfoText)), m_DefaultDictionaryTextAsset(std::move(defaultDictionaryText)) {}

void BuiltinDataComponent::InitBuildInfo() {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) {
        return;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so the check below catches broken syntax as well as a valid array or number.
    const auto json = nlohmann::json::parse(*m_BuildInfoTextAsset, nullptr, false);
    if (!json.is_object()) {
        spdlog::error("Build information is not a JSON object; the version check has nothing to read");
        return;
    }
    BuildInfo info;
    // A key that is absent takes the default given here, so a partial object is still accepted.
    info.GameVersion = json.value("GameVersion", "");
    info.InternalGameVersion = json.value("InternalGameVersion", 0);
    info.CheckVersionUrl = json.value("CheckVersionUrl", "");
    info.WindowsAppUrl = json.value("WindowsAppUrl", "");
    info.MacOSAppUrl = json.value("MacOSAppUrl", "");
    info.IOSAppUrl = json.value("IOSAppUrl", "");
    info.AndroidAppUrl = json.value("AndroidAppUrl", "");
    m_BuildInfo = std::move(info);
}

void BuiltinDataComponent::InitDefaultDictionary() {
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->empty()) {
        return;
    }
    auto result = GameEntry::Localization()->ParseDictionary(*m_DefaultDictionaryTextAsset, "DefaultDictionary");
    if (!result.Ok) {
        spdlog::error("Default dictionary: {}", result.Message);
    }
}

}  // namespace tervane
