#pragma once

#include "engine/scene/Behaviour.h"
#include "sdk/IAdsBanner.h"
#include "sdk/IAdsGDPR.h"
#include "sdk/IAdsInterstitial.h"
#include "sdk/IAdsReward.h"
#include "sdk/TestAdsSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tervane {

class TestAdFormData;

/// The game's own offline ad network behind all four provider interfaces: rewarded ads and
/// interstitials are full-screen test-ad forms, the banner a labelled test strip at the bottom, and
/// the consent provider never asks. An ad becomes ready a set time after the provider wakes and
/// again after each show; one ad shows at a time. It lives on an object below the ads facade, which
/// wakes it at launch (and never, when ads are forced off).
class TestAdsProvider final : public engine::Behaviour,
                              public IAdsReward,
                              public IAdsInterstitial,
                              public IAdsBanner,
                              public IAdsGDPR {
public:
    /// The network name that the ad-revenue reports carry.
    static constexpr const char* FirmId = "TestAds";
    /// The placement name of the banner in the ad-revenue reports.
    static constexpr const char* BannerPlacement = "Banner";

    explicit TestAdsProvider(const TestAdsSettings& settings) : m_Settings(settings) {}

    bool M_RewardAdReady() const override;
    void M_PlayRewardAd(const std::string& name, const AdsEventInfo& eventInfo,
                        CallbackRewardAd callback) override;
    void M_PlayRewardAdSuccess(const std::string& name, const AdsEventInfo& eventInfo,
                               CallbackRewardAd callback) override;
    void M_PlayRewardAdFailed(const std::string& name, const AdsEventInfo& eventInfo,
                              CallbackRewardAd callback) override;
    void M_PublishOpenRewardAdStartEvent(const std::string& name, const AdsEventInfo& eventInfo) override;
    void M_PublishOpenRewardAdSuccessEvent(const std::string& name, const AdsEventInfo& eventInfo) override;

    bool M_InterstitialAdReady() const override;
    void M_PlayInterstitialAd(const std::string& name, const AdsEventInfo& eventInfo,
                              CallbackInterstitialAd callback) override;
    void M_PlayInterstitialAdSuccess(const std::string& name, const AdsEventInfo& eventInfo,
                                     CallbackInterstitialAd callback) override;
    void M_PlayInterstitialAdFailed(const std::string& name, const AdsEventInfo& eventInfo,
                                    CallbackInterstitialAd callback) override;
    void M_PublishInterstitialAdStartEvent(const std::string& name, const AdsEventInfo& eventInfo) override;
    void M_PublishInterstitialAdSuccessEvent(const std::string& name, const AdsEventInfo& eventInfo) override;

    void M_FirstShowBanner() override;
    void M_DestroyBanner() override;

    /// Always false: the offline network collects nothing that needs consent.
    bool M_ShowGDPRButton() const override { return false; }
    void M_OpenGDPR() override;

    const TestAdsSettings& Settings() const { return m_Settings; }
    /// True from the open request of an ad until it has ended.
    bool IsShowing() const { return m_Showing; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Kind : uint8_t { Reward, Interstitial };

    // Opens the test-ad form; the outcome comes back through `OnAdEnded`.
    void Show(Kind kind, const std::string& name, const AdsEventInfo& eventInfo, CallbackRewardAd callback);
    void OnAdEnded(Kind kind, const std::string& name, const AdsEventInfo& eventInfo,
                   const CallbackRewardAd& callback, AdState state);
    bool IsReady(double readyAt) const;
    double ReadyAfter(float seconds) const;
    static double Now();

    TestAdsSettings m_Settings;
    double m_RewardReadyAt = 0.0;
    double m_InterstitialReadyAt = 0.0;
    bool m_Awake = false;
    bool m_Showing = false;
    std::weak_ptr<TestAdFormData> m_Pending;
    uint64_t m_OpenFailureSubscription = 0;
};

}  // namespace tervane
