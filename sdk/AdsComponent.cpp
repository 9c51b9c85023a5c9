/*
 * Passes ad requests to whichever providers are attached and answers for them when they have
 * nothing ready. `SetProviders` comes first, then `Initialize`, which wakes the child objects and
 * starts the timed routines. The interstitial counter links those routines to the requests: one
 * raises it, and `M_OpenInterstitialAd` reads it through the pacing test. The readiness poll runs
 * separately, one at a time, under a stored id.
 */
#include "sdk/AdsComponent.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "sdk/IAdsBanner.h"
#include "sdk/IAdsGDPR.h"
#include "sdk/IAdsInterstitial.h"
#include "sdk/IAdsReward.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace tervane {
namespace {
constexpr const char* PollName = "JudgeRewardAdLoadStateIE";
}  // namespace

void AdsComponent::SetProviders(const AdsProviders& providers) {
    m_AdsReward = providers.reward;
    m_AdsInterstitial = providers.interstitial;
    m_AdsBanner = providers.banner;
    m_AdsGdpr = providers.gdpr;
}

void AdsComponent::Initialize() {
    // Returns before anything is woken or started, so `IsInitialized` stays false.
    if (m_ForceDeleteAds) {
        return;
    }
    m_Initialized = true;
    // The providers hang below this component's object and wake with it.
    engine::Transform* self = GetTransform();
    for (int i = 0; i < self->GetChildCount(); ++i) {
        self->GetChild(i)->GetGameObject()->SetActive(true);
    }
    auto& sequences = engine::Engine::Current()->Sequences();
    sequences.Start(this, "InterstitialCounterIE", InterstitialCounterIE());
    if (!m_RemoveAds) {
        sequences.Start(this, "FirstBannerIE", FirstBannerIE());
    }
}

engine::Routine AdsComponent::InterstitialCounterIE() {
    for (;;) {
        // With ads removed the counter ends here on its first pass and stays at 0.
        if (m_RemoveAds) {
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
        // The pacing test is strict, so 20 ticks give 20.0 and still refuse; the 21st tick lets an
        // interstitial through.
        m_interstitialFlowTime += 1.0f;
    }
}

engine::Routine AdsComponent::FirstBannerIE() {
    co_await engine::WaitForSeconds(2.0f);
    // Looked up after the wait, so the banner provider attached at that moment is the one used.
    if (m_AdsBanner != nullptr) {
        m_AdsBanner->M_FirstShowBanner();
    }
}

void AdsComponent::M_OpenRewardAd(const std::string& objName, const AdsEventInfo& eventInfo,
                                  CallbackRewardAd objCallback) {
    if (m_AdsReward != nullptr && m_AdsReward->M_RewardAdReady()) {
        // The callback is moved away only on this path, which returns; below it is still intact
        // for the failure answer.
        m_AdsReward->M_PlayRewardAd(objName, eventInfo, std::move(objCallback));
        return;
    }
    spdlog::info("Ads: no rewarded ad is ready for '{}'", objName);
    if (objCallback) {
        // Runs before this call returns, so the caller must be ready for its answer by then.
        objCallback(AdState::LoadFailed);
    }
}

void AdsComponent::M_OpenInterstitialAd(const std::string& objName, const AdsEventInfo& eventInfo,
                                        CallbackInterstitialAd objCallback) {
    // Paced: too soon after launch the request is dropped without an answer.
    if (m_RemoveAds || !M_judgeCouldPlayInterstitial()) {
        return;
    }
    // Playing does not reset the counter here. Once past the limit, requests keep passing until
    // `M_ZeroInterstitialFlowTime` is called.
    if (m_AdsInterstitial != nullptr && m_AdsInterstitial->M_InterstitialAdReady()) {
        m_AdsInterstitial->M_PlayInterstitialAd(objName, eventInfo, std::move(objCallback));
        return;
    }
    spdlog::info("Ads: no interstitial is ready for '{}'", objName);
    if (objCallback) {
        objCallback(AdState::LoadFailed);
    }
}

void AdsComponent::M_JudgeRewardAdLoadState(CallbackRewardAdLoadSuccess callback) {
    // Comes before the force-delete check, so an older poll is stopped even when no new one
    // starts.
    M_StopJudgeRewardAdLoadState();
    if (m_ForceDeleteAds) {
        return;
    }
    m_JudgeRewardAdLoadState = engine::Engine::Current()->Sequences().Start(
        this, PollName, JudgeRewardAdLoadStateIE(std::move(callback)));
}

void AdsComponent::M_StopJudgeRewardAdLoadState() {
    if (m_JudgeRewardAdLoadState.IsValid()) {
        engine::Engine::Current()->Sequences().Stop(m_JudgeRewardAdLoadState);
        m_JudgeRewardAdLoadState = engine::SequenceId();
    }
}

bool AdsComponent::IsJudgingRewardAdLoadState() const {
    // A poll that ends by itself leaves its id behind, so a valid id alone does not prove that it
    // is running.
    return m_JudgeRewardAdLoadState.IsValid() &&
           engine::Engine::Current()->Sequences().IsRunning(m_JudgeRewardAdLoadState);
}

// Takes the callback by value because it must survive the waits inside the routine; a reference
// could outlive the caller's object.
engine::Routine AdsComponent::JudgeRewardAdLoadStateIE(CallbackRewardAdLoadSuccess callback) {
    for (;;) {
        // Checked before waiting, so an ad that is already ready is reported without an extra
        // second's delay.
        if (m_AdsReward != nullptr && m_AdsReward->M_RewardAdReady()) {
            // The callback may well ask for a new poll; this one then ends at its wait below.
            if (callback) {
                callback();
            }
            co_await engine::WaitForSeconds(1.0f);
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

bool AdsComponent::M_ShowGDPRButton() const {
    return m_AdsGdpr != nullptr && m_AdsGdpr->M_ShowGDPRButton();
}

void AdsComponent::M_OpenGDPR() {
    if (m_AdsGdpr != nullptr) {
        m_AdsGdpr->M_OpenGDPR();
    }
}

}  // namespace tervane
