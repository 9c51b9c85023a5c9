#pragma once

#include <cstdint>
#include <functional>

namespace tervane {

/// How a rewarded or interstitial ad ended, as reported to the form that asked for it. Only
/// `PlayComplete` earns a reward.
enum class AdState : int32_t {
    LoadFailed = 0,
    CloseEarly = 1,
    PlayComplete = 2,
};

/// The outcome of a rewarded ad.
using CallbackRewardAd = std::function<void(AdState playState)>;
/// The outcome of an interstitial.
using CallbackInterstitialAd = std::function<void(AdState playState)>;
/// A rewarded ad has become ready.
using CallbackRewardAdLoadSuccess = std::function<void()>;

}  // namespace tervane
