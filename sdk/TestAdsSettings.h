#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tervane {

/// How the offline test ads behave.
enum class TestAdsMode : uint8_t {
    Ready,       ///< an ad is ready at once, at start-up and right after each show
    Slow,        ///< an ad is ready a few seconds after start-up and after each show
    Never,       ///< no ad is ever ready: every request fails to load
    EarlyClose,  ///< ads are ready at once, but each closes itself before its end
};

/// The timing of the offline test ads. Every time is read from the game's clock (real seconds,
/// which a headless run advances by its fixed frame step), never from the wall clock.
struct TestAdsSettings {
    /// The names `--ads` takes, in the order of the modes.
    static constexpr std::array<std::string_view, 4> ModeNames = {"ready", "slow", "never", "early-close"};

    TestAdsMode mode = TestAdsMode::Slow;
    float readyAfterStartSeconds = 3.0f;  ///< from the providers' wake-up to the first ready ad
    float readyAfterShowSeconds = 5.0f;   ///< from the end of a show to the next ready ad
    float rewardSeconds = 5.0f;           ///< length of a rewarded ad
    float interstitialSeconds = 3.0f;     ///< length of an interstitial
    float earlyCloseSeconds = 1.0f;       ///< in `EarlyClose`, when an ad closes itself

    /// The settings a mode stands for.
    static TestAdsSettings ForMode(TestAdsMode mode);
    /// The mode of one of `ModeNames`, or nothing.
    static std::optional<TestAdsMode> ParseMode(std::string_view name);
    /// The name `--ads` gives the mode.
    static std::string_view ModeName(TestAdsMode mode);
};

}  // namespace tervane
