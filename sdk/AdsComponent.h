#pragma once

#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceId.h"
#include "framework/component/GameFrameworkComponent.h"
#include "sdk/AdState.h"
#include "sdk/AdsEventInfo.h"

#include <string>

namespace tervane {

class IAdsBanner;
class IAdsGDPR;
class IAdsInterstitial;
class IAdsReward;

/// The four providers the ads facade talks to; any may be missing (null), which reads as "never ready".
struct AdsProviders {
    IAdsReward* reward = nullptr;
    IAdsInterstitial* interstitial = nullptr;
    IAdsBanner* banner = nullptr;
    IAdsGDPR* gdpr = nullptr;
};

/// The ads facade: rewarded and interstitial ads by placement name with their outcome through a
/// callback, pacing of interstitials by a counter of game seconds since launch, the first banner,
/// and a poll that tells a form once a rewarded ad has become ready.
class AdsComponent final : public framework::GameFrameworkComponent {
public:
    /// Counter seconds that must have passed, strictly, before an interstitial is shown.
    static constexpr float m_interstitialCd = 20.0f;

    /// `removeAds` stops the counter, the banner and interstitials; `forceDeleteAds` turns ads off
    /// completely.
    AdsComponent(bool removeAds, bool forceDeleteAds)
        : m_RemoveAds(removeAds), m_ForceDeleteAds(forceDeleteAds) {}

    /// Attaches the providers (before `Initialize`); they must outlive this component.
    void SetProviders(const AdsProviders& providers);

    /// Wakes the providers, starts the interstitial counter and the first banner (launch, once).
    void Initialize();
    /// Plays a rewarded ad when one is ready, else answers `LoadFailed` at once.
    void M_OpenRewardAd(const std::string& objName, const AdsEventInfo& eventInfo,
                        CallbackRewardAd objCallback);
    /// Plays an interstitial when the pacing allows: nothing at all (no callback) before that, `LoadFailed`
    /// when none is ready.
    void M_OpenInterstitialAd(const std::string& objName, const AdsEventInfo& eventInfo,
                              CallbackInterstitialAd objCallback);
    /// True when more than 20 counter seconds have passed.
    bool M_judgeCouldPlayInterstitial() const { return m_interstitialFlowTime > m_interstitialCd; }
    /// Puts the interstitial counter back to 0.
    void M_ZeroInterstitialFlowTime() { m_interstitialFlowTime = 0.0f; }
    /// Replaces any running readiness poll with one that calls `callback` once, when a rewarded ad is ready.
    void M_JudgeRewardAdLoadState(CallbackRewardAdLoadSuccess callback);
    /// Stops the readiness poll, if one runs.
    void M_StopJudgeRewardAdLoadState();
    /// Whether the consent button should be offered (false without a consent provider).
    bool M_ShowGDPRButton() const;
    /// Opens the consent dialog.
    void M_OpenGDPR();

    /// The interstitial counter in game seconds.
    float InterstitialFlowTime() const { return m_interstitialFlowTime; }
    /// True once `Initialize` has started the ads.
    bool IsInitialized() const { return m_Initialized; }
    /// True while a readiness poll runs.
    bool IsJudgingRewardAdLoadState() const;
    bool RemoveAds() const { return m_RemoveAds; }
    bool ForceDeleteAds() const { return m_ForceDeleteAds; }

private:
    engine::Routine InterstitialCounterIE();
    engine::Routine FirstBannerIE();
    engine::Routine JudgeRewardAdLoadStateIE(CallbackRewardAdLoadSuccess callback);

    bool m_RemoveAds = false;
    bool m_ForceDeleteAds = false;
    IAdsReward* m_AdsReward = nullptr;
    IAdsInterstitial* m_AdsInterstitial = nullptr;
    IAdsBanner* m_AdsBanner = nullptr;
    IAdsGDPR* m_AdsGdpr = nullptr;
    float m_interstitialFlowTime = 0.0f;
    engine::SequenceId m_JudgeRewardAdLoadState;
    bool m_Initialized = false;
};

}  // namespace tervane
