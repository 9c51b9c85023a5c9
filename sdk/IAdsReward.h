#pragma once

#include "sdk/AdState.h"
#include "sdk/AdsEventInfo.h"

#include <string>

namespace tervane {

/// A rewarded-video provider: plays an ad on request and reports how it ended.
class IAdsReward {
public:
    virtual ~IAdsReward() = default;
    /// True when an ad can be played at once.
    virtual bool M_RewardAdReady() const = 0;
    /// Plays an ad for placement `name`; `callback` later gets `PlayComplete`, `CloseEarly` or `LoadFailed`.
    virtual void M_PlayRewardAd(const std::string& name, const AdsEventInfo& eventInfo,
                                CallbackRewardAd callback) = 0;
    /// The ad was watched to the end: reports it and pays through `callback`.
    virtual void M_PlayRewardAdSuccess(const std::string& name, const AdsEventInfo& eventInfo,
                                       CallbackRewardAd callback) = 0;
    /// The ad did not end normally: reports it and tells `callback`.
    virtual void M_PlayRewardAdFailed(const std::string& name, const AdsEventInfo& eventInfo,
                                      CallbackRewardAd callback) = 0;
    /// Reports that an ad of that placement starts.
    virtual void M_PublishOpenRewardAdStartEvent(const std::string& name, const AdsEventInfo& eventInfo) = 0;
    /// Reports that an ad of that placement was watched to the end.
    virtual void M_PublishOpenRewardAdSuccessEvent(const std::string& name,
                                                   const AdsEventInfo& eventInfo) = 0;
};

}  // namespace tervane
