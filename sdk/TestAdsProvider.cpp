/*
 * Simulates an ad network with local forms. A play request goes through Show, which reports the
 * start, opens the form and hands it a closure; when the ad ends, that closure leads to OnAdEnded,
 * which frees the provider, sets the next ready time and picks the success or failure method that
 * answers the caller. Rewarded ads and interstitials share the showing flag and the pending form
 * data but have separate ready times. The banner stays outside this cycle.
 */
#include "sdk/TestAdsProvider.h"

#include "engine/core/Engine.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIEvents.h"
#include "sdk/SDKComponent.h"
#include "ui/UGuiForm.h"
#include "ui/UIExtension.h"
#include "ui/form/TestAdForm.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <optional>
#include <utility>

namespace tervane {
namespace {
// No clock reading reaches infinity, so a ready time set to this keeps IsReady false without a
// separate check of the mode.
constexpr double Never = std::numeric_limits<double>::infinity();

// Without an SDK component the revenue report is dropped and the ad goes on.
void ReportShow(const std::string& placement) {
    if (SDKComponent* sdk = GameEntry::SDK()) {
        sdk->AdsShow(TestAdsProvider::FirmId, placement);
    }
}
}  // namespace

// Unscaled time keeps the waits running at normal speed while the game's time scale is slowed or
// zero. An engine must be current.
double TestAdsProvider::Now() {
    return engine::Engine::Current()->GetTime().UnscaledTime();
}

// With the clock at 12.0 and 5 seconds to wait this gives 17.0; in mode Never it gives infinity
// whatever the seconds.
double TestAdsProvider::ReadyAfter(float seconds) const {
    return m_Settings.mode == TestAdsMode::Never ? Never : Now() + static_cast<double>(seconds);
}

// The showing flag covers both kinds, so a running interstitial also makes rewarded ads not ready.
// The ready moment itself already counts as ready.
bool TestAdsProvider::IsReady(double readyAt) const {
    return m_Awake && !m_Showing && Now() >= readyAt;
}

void TestAdsProvider::OnEnable() {
    m_Awake = true;
    m_RewardReadyAt = ReadyAfter(m_Settings.readyAfterStartSeconds);
    // Both kinds start with the same ready time and drift apart once one of them has been shown.
    m_InterstitialReadyAt = m_RewardReadyAt;
    spdlog::info("Ads: offline test ads, mode {}", TestAdsSettings::ModeName(m_Settings.mode));
    // Zero stands for no subscription, so the handler is added once per enabled period, and not at
    // all when there is no event component.
    if (auto* events = GameEntry::Event(); events != nullptr && m_OpenFailureSubscription == 0) {
        // A test-ad form that cannot open ends its ad as not loaded.
        m_OpenFailureSubscription = events->Subscribe(
            framework::OpenUIFormFailureEventArgs::EventId(),
            [this](const void*, const framework::GameEventArgs& args) {
                const auto& failure = static_cast<const framework::OpenUIFormFailureEventArgs&>(args);
                auto pending = m_Pending.lock();
                // The event arrives for any form that fails to open. Comparing the shared user
                // data picks out this provider's own ad, and the weak pointer yields null when no
                // ad is pending.
                if (pending && failure.UserData.Shared() == pending) {
                    pending->End(AdState::LoadFailed);
                }
            });
    }
}

// Disabling stops new ads from being ready but leaves the showing flag and the pending data alone;
// an ad already open still ends through its own closure.
void TestAdsProvider::OnDisable() {
    m_Awake = false;
    if (auto* events = GameEntry::Event(); events != nullptr && m_OpenFailureSubscription != 0) {
        events->Unsubscribe(framework::OpenUIFormFailureEventArgs::EventId(), m_OpenFailureSubscription);
    }
    // Clearing the id lets the next OnEnable subscribe again.
    m_OpenFailureSubscription = 0;
}

bool TestAdsProvider::M_RewardAdReady() const {
    return IsReady(m_RewardReadyAt);
}

void TestAdsProvider::M_PlayRewardAd(const std::string& name, const AdsEventInfo& eventInfo,
                                     CallbackRewardAd callback) {
    // Readiness is not checked on this path, so the caller has to ask M_RewardAdReady first.
    Show(Kind::Reward, name, eventInfo, std::move(callback));
}

void TestAdsProvider::M_PlayRewardAdSuccess(const std::string& name, const AdsEventInfo& eventInfo,
                                            CallbackRewardAd callback) {
    // The report goes out before the callback, so it is already logged when the caller grants the
    // reward.
    M_PublishOpenRewardAdSuccessEvent(name, eventInfo);
    if (callback) {
        callback(AdState::PlayComplete);
    }
}

// Answers CloseEarly only; a form that failed to load is answered in OnAdEnded and does not come
// through here.
void TestAdsProvider::M_PlayRewardAdFailed(const std::string& name, const AdsEventInfo&,
                                           CallbackRewardAd callback) {
    spdlog::info("Ads: rewarded test ad for '{}' closed early", name);
    if (callback) {
        callback(AdState::CloseEarly);
    }
}

void TestAdsProvider::M_PublishOpenRewardAdStartEvent(const std::string& name,
                                                      const AdsEventInfo& eventInfo) {
    spdlog::info("Ads: rewarded test ad for '{}' starts (level {}, item '{}')", name, eventInfo.m_Level,
                 eventInfo.m_Item);
    ReportShow(name);
}

void TestAdsProvider::M_PublishOpenRewardAdSuccessEvent(const std::string& name, const AdsEventInfo&) {
    spdlog::info("Ads: rewarded test ad for '{}' watched to the end", name);
}

bool TestAdsProvider::M_InterstitialAdReady() const {
    return IsReady(m_InterstitialReadyAt);
}

void TestAdsProvider::M_PlayInterstitialAd(const std::string& name, const AdsEventInfo& eventInfo,
                                           CallbackInterstitialAd callback) {
    Show(Kind::Interstitial, name, eventInfo, std::move(callback));
}

void TestAdsProvider::M_PlayInterstitialAdSuccess(const std::string& name, const AdsEventInfo& eventInfo,
                                                  CallbackInterstitialAd callback) {
    M_PublishInterstitialAdSuccessEvent(name, eventInfo);
    if (callback) {
        callback(AdState::PlayComplete);
    }
}

void TestAdsProvider::M_PlayInterstitialAdFailed(const std::string& name, const AdsEventInfo&,
                                                 CallbackInterstitialAd callback) {
    spdlog::info("Ads: interstitial test ad for '{}' closed early", name);
    if (callback) {
        callback(AdState::CloseEarly);
    }
}

void TestAdsProvider::M_PublishInterstitialAdStartEvent(const std::string& name,
                                                        const AdsEventInfo& eventInfo) {
    spdlog::info("Ads: interstitial test ad for '{}' starts (level {})", name, eventInfo.m_Level);
    ReportShow(name);
}

void TestAdsProvider::M_PublishInterstitialAdSuccessEvent(const std::string& name, const AdsEventInfo&) {
    spdlog::info("Ads: interstitial test ad for '{}' ran to its end", name);
}

void TestAdsProvider::Show(Kind kind, const std::string& name, const AdsEventInfo& eventInfo,
                           CallbackRewardAd callback) {
    const bool rewarded = kind == Kind::Reward;
    if (rewarded) {
        M_PublishOpenRewardAdStartEvent(name, eventInfo);
    } else {
        M_PublishInterstitialAdStartEvent(name, eventInfo);
    }
    // Left empty unless the mode is EarlyClose, so in other modes the form gets no early closing
    // time.
    std::optional<float> giveUp;
    if (m_Settings.mode == TestAdsMode::EarlyClose) {
        giveUp = m_Settings.earlyCloseSeconds;
    }
    // The form can outlive this provider, so the closure holds a handle instead of `this`. Once
    // the provider is gone, the end of the ad is ignored and the caller's callback is not run.
    engine::Handle<TestAdsProvider> self(this);
    // The closures copy the name, event info and callback because they run after Show has returned
    // and its arguments may be gone.
    auto data = std::make_shared<TestAdFormData>(
        rewarded, name, rewarded ? m_Settings.rewardSeconds : m_Settings.interstitialSeconds, giveUp,
        [self, kind, name, eventInfo, callback](AdState state) {
            if (TestAdsProvider* provider = self.Get()) {
                provider->OnAdEnded(kind, name, eventInfo, callback, state);
            }
        },
        [name] {
            if (SDKComponent* sdk = GameEntry::SDK()) {
                sdk->AdsClick(FirmId, name);
            }
        });
    // Both are set before the open request, so that a failure event raised during the call finds
    // the pending data, and an ad that ends at once is not marked as showing afterwards.
    m_Showing = true;
    m_Pending = data;
    if (!UIExtension::OpenUIForm(UIFormId::TestAdForm, framework::UserData::Shared(data))) {
        spdlog::warn("Ads: the test-ad form for '{}' cannot open", name);
        // A refused request ends through the same path as a shown ad, so the showing flag is
        // cleared and the caller gets an answer.
        data->End(AdState::LoadFailed);
    }
}

void TestAdsProvider::OnAdEnded(Kind kind, const std::string& name, const AdsEventInfo& eventInfo,
                                const CallbackRewardAd& callback, AdState state) {
    // State is reset before any callback runs, so a callback that asks for another ad sees the
    // provider free and its new request is not overwritten. Only the kind that ran waits again: a
    // rewarded ad ending at 40.0 with a 30-second wait is ready at 70.0, while the interstitial
    // time stays as it was.
    m_Showing = false;
    m_Pending.reset();
    (kind == Kind::Reward ? m_RewardReadyAt : m_InterstitialReadyAt) =
        ReadyAfter(m_Settings.readyAfterShowSeconds);
    // Handled ahead of the kinds because both failure methods would report CloseEarly instead.
    if (state == AdState::LoadFailed) {
        if (callback) {
            callback(AdState::LoadFailed);
        }
    } else if (kind == Kind::Reward) {
        if (state == AdState::PlayComplete) {
            M_PlayRewardAdSuccess(name, eventInfo, callback);
        } else {
            M_PlayRewardAdFailed(name, eventInfo, callback);
        }
    } else if (state == AdState::PlayComplete) {
        M_PlayInterstitialAdSuccess(name, eventInfo, callback);
    } else {
        M_PlayInterstitialAdFailed(name, eventInfo, callback);
    }
}

void TestAdsProvider::M_FirstShowBanner() {
    // A repeated call returns here, so one banner is not reported as shown twice.
    if (UIExtension::HasUIForm(UIFormId::TestBannerForm)) {
        return;
    }
    // The show is reported only when the open request succeeds.
    if (UIExtension::OpenUIForm(UIFormId::TestBannerForm)) {
        spdlog::info("Ads: test banner up");
        ReportShow(BannerPlacement);
    }
}

void TestAdsProvider::M_DestroyBanner() {
    // Without an open banner this does nothing, so it may be called at any time.
    if (UGuiForm* banner = UIExtension::GetUIForm(UIFormId::TestBannerForm)) {
        UIExtension::CloseUIForm(banner);
    }
}

// Opens nothing, in line with M_ShowGDPRButton, which never asks for the button.
void TestAdsProvider::M_OpenGDPR() {
    spdlog::info("Ads: the offline test ads need no consent");
}

}  // namespace tervane
