/*
 * Maps an ad mode to its timings, and modes to and from their `--ads` names by position in
 * `ModeNames`.
 */
#include "sdk/TestAdsSettings.h"

#include <cstddef>

namespace tervane {

TestAdsSettings TestAdsSettings::ForMode(TestAdsMode mode) {
    TestAdsSettings settings;
    settings.mode = mode;
    // The other modes keep the default waits of 3 s and 5 s.
    if (mode == TestAdsMode::Ready || mode == TestAdsMode::EarlyClose) {
        settings.readyAfterStartSeconds = 0.0f;
        settings.readyAfterShowSeconds = 0.0f;
    }
    return settings;
}

std::optional<TestAdsMode> TestAdsSettings::ParseMode(std::string_view name) {
    for (std::size_t i = 0; i < ModeNames.size(); ++i) {
        if (ModeNames[i] == name) {
            return static_cast<TestAdsMode>(i);
        }
    }
    return std::nullopt;
}

std::string_view TestAdsSettings::ModeName(TestAdsMode mode) {
    // The index is unchecked, so `mode` must be a declared enumerator.
    return ModeNames[static_cast<std::size_t>(mode)];
}

}  // namespace tervane
