#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <optional>
#include <string>

namespace tervane {

/// Build information shipped with the game; only the version check reads it.
struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string CheckVersionUrl;
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;
};

/// What the game carries with it before any asset has loaded: the build information and the
/// default dictionary (strings needed before the game's own dictionary is there).
class BuiltinDataComponent final : public framework::GameFrameworkComponent {
public:
    /// The two text assets as read at start-up; nullopt when an asset is missing.
    BuiltinDataComponent(std::optional<std::string> buildInfoText, std::optional<std::string> defaultDictionaryText);

    /// Parses the build information; does nothing when the asset is missing or empty.
    void InitBuildInfo();
    /// Hands the default dictionary to the localization service; does nothing when missing or empty.
    void InitDefaultDictionary();

    /// The parsed build information, or null before `InitBuildInfo` or when it had nothing to parse.
    const BuildInfo* GetBuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }

private:
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<std::string> m_DefaultDictionaryTextAsset;
    std::optional<BuildInfo> m_BuildInfo;
};

}  // namespace tervane
