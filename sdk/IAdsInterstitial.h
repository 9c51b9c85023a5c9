#pragma once

#include "sdk/AdState.h"
#include "sdk/AdsEventInfo.h"

#include <string>

namespace tervane {

/// An interstitial provider: plays a full-screen ad between levels and reports how it ended.
class IAdsInterstitial {
public:
    virtual ~IAdsInterstitial() = default;
    /// True when an interstitial can be played at once.
    virtual bool M_InterstitialAdReady() const = 0;
    /// Plays an interstitial for placement `name`; `callback` later gets how it ended.
    virtual void M_PlayInterstitialAd(const std::string& name, const AdsEventInfo& eventInfo,
                                      CallbackInterstitialAd callback) = 0;
    /// The interstitial ran to its end: reports it and tells `callback`.
    virtual void M_PlayInterstitialAdSuccess(const std::string& name, const AdsEventInfo& eventInfo,
                                             CallbackInterstitialAd callback) = 0;
    /// The interstitial did not end normally: reports it and tells `callback`.
    virtual void M_PlayInterstitialAdFailed(const std::string& name, const AdsEventInfo& eventInfo,
                                            CallbackInterstitialAd callback) = 0;
    /// Reports that an interstitial of that placement starts.
    virtual void M_PublishInterstitialAdStartEvent(const std::string& name,
                                                   const AdsEventInfo& eventInfo) = 0;
    /// Reports that an interstitial of that placement ran to its end.
    virtual void M_PublishInterstitialAdSuccessEvent(const std::string& name,
                                                     const AdsEventInfo& eventInfo) = 0;
};

}  // namespace tervane
