/*
 * Drives the ads facade through simulated time and checks when it plays, refuses or ignores a
 * request. The fixture puts the facade on a headless engine stepped at 60 frames a second, with
 * one fake provider behind the reward, interstitial and banner roles. A test calls Start first,
 * sets the provider's readiness, runs frames, then reads the answer, the played names or the
 * banner count. The last test instead runs a whole headless game for each variant of the config
 * file, to show that the switches reach the facade from there.
 */
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "flow/GameEntry.h"
#include "sdk/AdsComponent.h"
#include "sdk/IAdsBanner.h"
#include "sdk/IAdsInterstitial.h"
#include "sdk/IAdsReward.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/TempDirectory.h"
#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using tervane::AdsEventInfo;
using tervane::AdState;

// A provider that is ready when told and plays what it is asked to, at once.
class FakeProvider final : public tervane::IAdsReward,
                           public tervane::IAdsInterstitial,
                           public tervane::IAdsBanner {
public:
    // Both kinds of ad start out not ready, so a test that expects one to play has to say so.
    bool rewardReady = false;
    bool interstitialReady = false;
    std::vector<std::string> played;
    int banners = 0;

    bool M_RewardAdReady() const override { return rewardReady; }
    void M_PlayRewardAd(const std::string& name, const AdsEventInfo&,
                        tervane::CallbackRewardAd callback) override {
        // The name is recorded and the callback run before this returns, so the helpers below can
        // read the outcome without stepping a frame.
        played.push_back(name);
        callback(AdState::PlayComplete);
    }
    void M_PlayRewardAdSuccess(const std::string&, const AdsEventInfo&, tervane::CallbackRewardAd) override {}
    void M_PlayRewardAdFailed(const std::string&, const AdsEventInfo&, tervane::CallbackRewardAd) override {}
    void M_PublishOpenRewardAdStartEvent(const std::string&, const AdsEventInfo&) override {}
    void M_PublishOpenRewardAdSuccessEvent(const std::string&, const AdsEventInfo&) override {}

    bool M_InterstitialAdReady() const override { return interstitialReady; }
    void M_PlayInterstitialAd(const std::string& name, const AdsEventInfo&,
                              tervane::CallbackInterstitialAd callback) override {
        played.push_back(name);
        callback(AdState::PlayComplete);
    }
    void M_PlayInterstitialAdSuccess(const std::string&, const AdsEventInfo&,
                                     tervane::CallbackInterstitialAd) override {}
    void M_PlayInterstitialAdFailed(const std::string&, const AdsEventInfo&,
                                    tervane::CallbackInterstitialAd) override {}
    void M_PublishInterstitialAdStartEvent(const std::string&, const AdsEventInfo&) override {}
    void M_PublishInterstitialAdSuccessEvent(const std::string&, const AdsEventInfo&) override {}

    void M_FirstShowBanner() override { ++banners; }
    void M_DestroyBanner() override {}
};

/// The ads facade on a bare engine, with a fake provider asleep on a child object.
class AdsFacade : public ::testing::Test {
protected:
    // Builds the facade with its two switches. The provider object is put to sleep before
    // Initialize, so a test can tell whether the facade woke it, and the providers are handed over
    // before Initialize as well. m_Ads is null until this has run.
    void Start(bool removeAds, bool forceDeleteAds) {
        engine::GameObject* object = m_Engine.GetWorld().CreateGameObject("Ads");
        m_ProviderObject = m_Engine.GetWorld().CreateGameObject("Provider", object->GetTransform());
        m_ProviderObject->SetActive(false);
        m_Ads = object->AddComponent<tervane::AdsComponent>(removeAds, forceDeleteAds);
        m_Ads->SetProviders({&m_Provider, &m_Provider, &m_Provider, nullptr});
        m_Ads->Initialize();
    }
    void Seconds(float seconds) {
        // The added half rounds to the nearest frame, so a product just under a whole number loses
        // none: 1.9 seconds gives 114 frames and 0.2 gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            m_Engine.RunFrame(1.0f / 60.0f);
        }
    }
    void RunUntilCounter(float value) {
        // Gives up after 3600 frames, one simulated minute, so a counter that stands still fails
        // the test instead of hanging it.
        for (int i = 0; i < 60 * 60 && m_Ads->InterstitialFlowTime() < value; ++i) {
            m_Engine.RunFrame(1.0f / 60.0f);
        }
        // Equality is exact: the counter has to land on the value, not step past it. A failed
        // assertion here leaves only this helper, and the test goes on.
        ASSERT_EQ(m_Ads->InterstitialFlowTime(), value);
    }
    // The outcome of one interstitial request, or nothing when the request was dropped unanswered.
    std::optional<AdState> RequestInterstitial() {
        // Stays empty unless the callback runs during the call, which tells a dropped request
        // apart from one answered with LoadFailed.
        std::optional<AdState> outcome;
        m_Ads->M_OpenInterstitialAd("InterstitialAd_LevelEnd", AdsEventInfo{},
                                    [&outcome](AdState state) { outcome = state; });
        return outcome;
    }
    std::optional<AdState> RequestReward() {
        std::optional<AdState> outcome;
        m_Ads->M_OpenRewardAd("RewardAd_DoubleCoin", AdsEventInfo{},
                              [&outcome](AdState state) { outcome = state; });
        return outcome;
    }

    engine::Engine m_Engine{engine::EngineSettings{.headless = true, .seed = 1}};
    FakeProvider m_Provider;
    engine::GameObject* m_ProviderObject = nullptr;
    tervane::AdsComponent* m_Ads = nullptr;
};

TEST_F(AdsFacade, AnInterstitialNeedsStrictlyMoreThanTwentyCounterSeconds) {
    Start(false, false);
    EXPECT_TRUE(m_ProviderObject->ActiveSelf()) << "the providers wake with the facade";
    m_Provider.interstitialReady = true;
    // The provider is already ready, so only the pacing can hold the request back at exactly 20.
    RunUntilCounter(20.0f);
    EXPECT_FALSE(RequestInterstitial()) << "at 20.0 the request is dropped without an answer";
    EXPECT_TRUE(m_Provider.played.empty());
    RunUntilCounter(21.0f);
    EXPECT_EQ(RequestInterstitial(), AdState::PlayComplete);
    EXPECT_EQ(m_Provider.played, std::vector<std::string>{"InterstitialAd_LevelEnd"});
    // No frame runs between the two requests, and the second is answered rather than dropped, so
    // the play just made has not put the counter back under the limit.
    m_Provider.interstitialReady = false;
    EXPECT_EQ(RequestInterstitial(), AdState::LoadFailed) << "past the pacing, a provider not ready says so";
}

TEST_F(AdsFacade, ARewardedAdPlaysWhenReadyAndOtherwiseFailsToLoadAtOnce) {
    Start(false, false);
    // No frame has run yet: a rewarded ad has no waiting time, and a provider that is not ready is
    // reported instead of ignored.
    EXPECT_EQ(RequestReward(), AdState::LoadFailed);
    m_Provider.rewardReady = true;
    EXPECT_EQ(RequestReward(), AdState::PlayComplete);
    EXPECT_EQ(m_Provider.played, std::vector<std::string>{"RewardAd_DoubleCoin"});
}

TEST_F(AdsFacade, RemoveAdsStopsTheBannerTheCounterAndInterstitialsButNotRewardedAds) {
    Start(true, false);
    m_Provider.rewardReady = true;
    m_Provider.interstitialReady = true;
    // 25 seconds is past both the banner's two seconds and the interstitial's twenty, so the zeros
    // below come from the switch and not from too short a run.
    Seconds(25.0f);
    EXPECT_EQ(m_Provider.banners, 0);
    EXPECT_EQ(m_Ads->InterstitialFlowTime(), 0.0f);
    EXPECT_FALSE(RequestInterstitial());
    EXPECT_EQ(RequestReward(), AdState::PlayComplete);
}

TEST_F(AdsFacade, ForceDeleteAdsLeavesTheProvidersAsleepAndNeverPolls) {
    Start(false, true);
    m_Provider.rewardReady = true;
    int fired = 0;
    // The provider is ready before the request, so a poll that did start would have something to
    // report within the three seconds.
    m_Ads->M_JudgeRewardAdLoadState([&fired] { ++fired; });
    Seconds(3.0f);
    EXPECT_FALSE(m_ProviderObject->ActiveSelf());
    EXPECT_EQ(m_Ads->InterstitialFlowTime(), 0.0f);
    EXPECT_EQ(m_Provider.banners, 0);
    EXPECT_FALSE(m_Ads->IsJudgingRewardAdLoadState());
    EXPECT_EQ(fired, 0) << "the reward buttons stay masked";
}

TEST_F(AdsFacade, TheFirstBannerComesTwoSecondsAfterLaunch) {
    Start(false, false);
    // The two runs bracket the moment: 114 frames end at 1.9 seconds, and 12 more reach 2.1.
    Seconds(1.9f);
    EXPECT_EQ(m_Provider.banners, 0);
    Seconds(0.2f);
    EXPECT_EQ(m_Provider.banners, 1);
}

TEST_F(AdsFacade, ASecondReadinessRequestReplacesTheFirstAndFiresOnce) {
    Start(false, false);
    int first = 0;
    int second = 0;
    m_Ads->M_JudgeRewardAdLoadState([&first] { ++first; });
    // The first request is left waiting for a while before it is replaced, with nothing ready, so
    // it has had no chance to fire.
    Seconds(1.5f);
    m_Ads->M_JudgeRewardAdLoadState([&second] { ++second; });
    Seconds(1.5f);
    EXPECT_EQ(second, 0) << "nothing is ready yet";
    m_Provider.rewardReady = true;
    // 66 frames are enough for the poll to notice the provider. Only the later callback runs,
    // although the earlier one was never answered.
    Seconds(1.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The provider stays ready all this time, so a poll that kept going would count again.
    Seconds(5.0f);
    EXPECT_EQ(second, 1) << "a poll fires once";
    EXPECT_FALSE(m_Ads->IsJudgingRewardAdLoadState()) << "and ends a second later";
}

TEST_F(AdsFacade, AStoppedPollNeverFires) {
    Start(false, false);
    int fired = 0;
    m_Ads->M_JudgeRewardAdLoadState([&fired] { ++fired; });
    m_Ads->M_StopJudgeRewardAdLoadState();
    // Readiness comes only after the stop, so a poll that survived it would fire in the seconds
    // that follow.
    m_Provider.rewardReady = true;
    Seconds(3.0f);
    EXPECT_EQ(fired, 0);
}

TEST(AdsConfig, TheSwitchesComeFromTheDefaultConfig) {
    // the two switch rows of the config, the switches read, whether the test banner goes up
    struct Case {
        // Each row is a line of tab-separated columns with the name second and the value fourth.
        // The values also vary in spelling: TRUE counts as true, and 0 as false.
        const char* rows;
        bool removeAds;
        bool forceDeleteAds;
        bool banner;
    };
    const Case cases[] = {
        {"", false, false, true},                                // absent: ads on
        {"\tAds.RemoveAds\t\ttrue\n", true, false, false},       // no banner, no interstitials
        {"\tAds.ForceDeleteAds\t\tTRUE\n", false, true, false},  // nothing at all
        {"\tAds.RemoveAds\t\tfalse\n\tAds.ForceDeleteAds\t\t0\n", false, false, true},  // written out
    };
    for (const Case& c : cases) {
        tervane::test::TempDirectory shadow;
        const auto config = shadow.Path() / "GameMain/Configs/DefaultConfig.txt";
        std::filesystem::create_directories(config.parent_path());
        // The file takes the place of the default config, so the scene rows are written along with
        // the switches. The unnamed stream closes at the end of the statement, before the game
        // starts reading.
        std::ofstream(config) << "\tScene.Menu\t\t1\n\tScene.Main\t\t2\n" << c.rows;
        tervane::test::HeadlessGame::Options options;
        options.extraAssetRoots = {shadow.Path()};
        tervane::test::HeadlessGame game(options);
        // Long enough for the banner to be up in the cases that expect it, which is what gives its
        // absence in the others a meaning.
        game.Step(180);
        // Fetched again for each case, because the game it belongs to ends with the loop body.
        auto* ads = tervane::GameEntry::Ads();
        EXPECT_EQ(ads->RemoveAds(), c.removeAds) << c.rows;
        EXPECT_EQ(ads->ForceDeleteAds(), c.forceDeleteAds) << c.rows;
        EXPECT_EQ(tervane::UIExtension::HasUIForm(tervane::UIFormId::TestBannerForm), c.banner) << c.rows;
    }
}

}  // namespace
