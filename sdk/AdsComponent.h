#pragma once

#include "engine/sequence/Routine.h"
#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// The ads facade: pacing of interstitials by a counter of game seconds since launch, the first
/// banner, and (with the providers) rewarded and interstitial ads.
class AdsComponent final : public framework::GameFrameworkComponent {
public:
    /// `removeAds` stops the counter and the banner; `forceDeleteAds` turns ads off completely.
    AdsComponent(bool removeAds, bool forceDeleteAds) : m_RemoveAds(removeAds), m_ForceDeleteAds(forceDeleteAds) {}

    /// Starts the providers, the interstitial counter and the first banner (launch, once).
    void Initialize();
    /// True when more than 20 counter seconds have passed.
    bool M_judgeCouldPlayInterstitial() const { return m_interstitialFlowTime > 20.0f; }
    void M_ZeroInterstitialFlowTime() { m_interstitialFlowTime = 0.0f; }
    float InterstitialFlowTime() const { return m_interstitialFlowTime; }
    bool IsInitialized() const { return m_Initialized; }

private:
    engine::Routine InterstitialCounterIE();
    engine::Routine FirstBannerIE();

    bool m_RemoveAds = false;
    bool m_ForceDeleteAds = false;
    float m_interstitialFlowTime = 0.0f;
    bool m_Initialized = false;
};

}  // namespace tervane
