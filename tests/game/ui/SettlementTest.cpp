/*
 * Plays a level to its end in a headless game and checks the settlement: which screen opens, what
 * it pays, what is saved and when an ad comes in. The base fixture does the whole run-up in its
 * constructor, and small subclasses differ only in the test ad mode and the length of play. Tests
 * press the form's buttons, step through the coin flight or the ad, and compare coins and level in
 * memory with what a fresh store reads from disk. The last test takes the failure route without
 * the fixture.
 */
#include "flow/CoinComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIComponent.h"
#include "framework/setting/SettingStore.h"
#include "sdk/AdsComponent.h"
#include "sdk/TestAdsSettings.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/GameResultForms.h"
#include "ui/form/GameSettleForm.h"
#include "ui/form/TestAdForm.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using tervane::GameEntry;

/// A level of shown level 4 with 10 coins, won after `playSeconds`: the settlement is on its way.
class SettlementOf : public ::testing::Test {
protected:
    // Plays for the given time, marks the level as won and asks for the settlement twice. The
    // success flag is set first, so the settlement finds the win when it starts. The 70 frames,
    // about 1.17 s, pass the one second delay, so a test begins with the screen open.
    explicit SettlementOf(tervane::TestAdsMode ads, float playSeconds = 2.0f) : m_Game(MakeOptions(ads)) {
        for (int i = 0; i < 400 && !InMain(); ++i) {
            m_Game.Step();
        }
        m_Game.Step(static_cast<int>(playSeconds * 60.0f));  // the cover has come down
        GameEntry::Settle()->SetIsSuccess();
        GameEntry::Settle()->PlaySettle();
        GameEntry::Settle()->PlaySettle();  // a second throw-off right after
        m_Game.Step(70);                    // the screen opens one second later
    }
    static tervane::test::HeadlessGame::Options MakeOptions(tervane::TestAdsMode ads) {
        tervane::test::HeadlessGame::Options options;
        options.initialSettings = R"({"Setting.GameLevel": 4, "Setting.GameCoin": 10})";
        options.ads = tervane::TestAdsSettings::ForMode(ads);
        return options;
    }
    static bool InMain() {
        return dynamic_cast<tervane::ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()) != nullptr;
    }
    // Null while the success screen is closed. Tests assert on it once before using the result.
    tervane::GameSettleForm* Form() {
        return tervane::UIExtension::GetUIForm<tervane::GameSettleForm>(tervane::UIFormId::GameSuccessForm);
    }
    // Loads a separate store from the data directory, so it sees what has been written to disk and
    // not what the running game holds in memory. A missing key gives -1.
    int Stored(const char* key) {
        framework::SettingStore store(m_Game.DataDirectory());
        store.Load();
        return store.GetInt(key, -1);
    }
    tervane::TestAdForm* Ad() {
        return tervane::UIExtension::GetUIForm<tervane::TestAdForm>(tervane::UIFormId::TestAdForm);
    }
    void Seconds(float seconds) { m_Game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    tervane::test::HeadlessGame m_Game;
};

/// No ad ever loads.
class Settlement : public SettlementOf {
protected:
    Settlement() : SettlementOf(tervane::TestAdsMode::Never) {}
};

TEST_F(Settlement, OpensOnceAndSavesTheNextLevelAtOnce) {
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(GameEntry::UI()->GetUIForms(Form()->UIFormAssetName()).size(), 1u)
        << "two throw-offs, one screen";
    // The level shown stays at 4 while 5 is already on disk: the save runs ahead of the display
    // until a reward is taken.
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
    EXPECT_EQ(Stored("Setting.GameLevel"), 5) << "quitting here resumes at level 5";
}

// Frames counted from the tap: at 30 (0.5 s) nothing is paid, at 45 (0.75 s) the coins have gone
// from 10 to 11, and at 95 (about 1.6 s) the cover is up, past the two waits of 0.7 s.
TEST_F(Settlement, ThePlainRewardPaysOnceAndGoesBackToTheMenu) {
    ASSERT_NE(Form(), nullptr);
    Form()->OnNormalRewardButtonClick();
    Form()->OnNormalRewardButtonClick();  // the second tap finds the form cut off
    // The shown level moves on within the tap, before the coins arrive.
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 5);
    m_Game.Step(30);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10) << "the coins are paid 0.7 s after they start flying";
    m_Game.Step(15);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 11);
    EXPECT_EQ(Stored("Setting.GameCoin"), 11);
    m_Game.Step(50);
    EXPECT_TRUE(tervane::UIExtension::HasUIForm(tervane::UIFormId::SceneChangeForm))
        << "0.7 s later the main procedure covers the screen on its way back to the menu";
}

TEST_F(Settlement, TheMultipliedRewardWithoutAReadyAdChangesNothing) {
    ASSERT_NE(Form(), nullptr);
    Form()->OnMultipleRewardButtonClick();
    // Two seconds are longer than the coin flight, so a payment started by the tap would have
    // shown by now.
    m_Game.Step(120);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10);
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
    EXPECT_TRUE(InMain());
    EXPECT_TRUE(Form()
                    ->GetTransform()
                    ->Find("Panel/MultipleRewardButton/MultipleRewardButtonMask")
                    ->GetGameObject()
                    ->ActiveSelf())
        << "with no ad ready the multiplied reward stays masked";
}

/// Ads ready at once, the level won well within the interstitial pacing.
class SettlementWithReadyAds : public SettlementOf {
protected:
    SettlementWithReadyAds() : SettlementOf(tervane::TestAdsMode::Ready) {}
};

TEST_F(SettlementWithReadyAds, AWatchedAdPaysTheMultipliedRewardOnceForTwoQuickTaps) {
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Ad(), nullptr) << "too early in the run for the level-end interstitial";
    // The multiplied reward starts out masked and a periodic poll lifts the mask, so the test has
    // to wait for a poll before looking.
    Seconds(1.1f);
    EXPECT_FALSE(Form()
                     ->GetTransform()
                     ->Find("Panel/MultipleRewardButton/MultipleRewardButtonMask")
                     ->GetGameObject()
                     ->ActiveSelf())
        << "the readiness poll unmasks the multiplied reward";
    Form()->OnMultipleRewardButtonClick();
    Form()->OnMultipleRewardButtonClick();  // the ad is already up: nothing ready, nothing paid
    m_Game.Step();
    ASSERT_NE(Ad(), nullptr);
    EXPECT_TRUE(Ad()->IsRewarded());
    // The ad is checked at about 4 s and again at about 5.1 s, on both sides of its five seconds.
    // No coin may be paid while it is still running.
    Seconds(4.0f);
    EXPECT_NE(Ad(), nullptr) << "the ad runs five seconds";
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10);
    Seconds(1.1f);
    EXPECT_EQ(Ad(), nullptr) << "watched to the end, the ad closes itself";
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 5);
    // Leaves time for the 0.7 s coin flight that follows the ad. Two taps with one ad pay once: 10
    // + 3 = 13, not 16.
    Seconds(1.0f);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 13) << "10 coins and the multiplied reward of 3";
    EXPECT_EQ(Stored("Setting.GameCoin"), 13);
}

TEST_F(SettlementWithReadyAds, AnAdClosedEarlyPaysNothingAndLeavesThePlainReward) {
    ASSERT_NE(Form(), nullptr);
    Form()->OnMultipleRewardButtonClick();
    m_Game.Step();
    ASSERT_NE(Ad(), nullptr);
    Seconds(2.0f);
    EXPECT_GT(Ad()->SecondsLeft(), 0);
    Ad()->OnCloseButtonClick();
    // Closing by hand takes effect within the call, as no frame is stepped before this check.
    EXPECT_EQ(Ad(), nullptr);
    // Waits beyond the coin flight, so a reward granted late would be caught. The level must not
    // move on either.
    Seconds(2.0f);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10);
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
    // An abandoned ad must not use up the form: the plain reward can still be taken and brings 10
    // to 11.
    Form()->OnNormalRewardButtonClick();
    Seconds(1.0f);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 11) << "the plain button still pays 1";
}

/// Ads that close themselves a second in, like a player who gives up.
class SettlementWithEarlyClosingAds : public SettlementOf {
protected:
    SettlementWithEarlyClosingAds() : SettlementOf(tervane::TestAdsMode::EarlyClose) {}
};

TEST_F(SettlementWithEarlyClosingAds, TheScreenStaysAsItWas) {
    ASSERT_NE(Form(), nullptr);
    Form()->OnMultipleRewardButtonClick();
    m_Game.Step();
    ASSERT_NE(Ad(), nullptr);
    // The ad closes itself after one second, so 1.2 s is just past that.
    Seconds(1.2f);
    EXPECT_EQ(Ad(), nullptr);
    // As long as a full ad would run, so a reward tied to the ad's normal end would also have come
    // due.
    Seconds(5.0f);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10);
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
    EXPECT_TRUE(InMain());
}

/// Ads ready at once and a level long enough for the interstitial pacing.
class LongLevelWithReadyAds : public SettlementOf {
protected:
    // Plays 25 s, 1500 frames, instead of the usual 2 s, so that the time since the last
    // interstitial exceeds the cooldown.
    LongLevelWithReadyAds() : SettlementOf(tervane::TestAdsMode::Ready, 25.0f) {}
};

TEST_F(LongLevelWithReadyAds, TheSettlementBringsTheLevelEndInterstitialFirst) {
    ASSERT_NE(Form(), nullptr);
    // Confirms the precondition first: if the cooldown grew beyond this play time, the test would
    // stop here and not at a puzzling missing ad.
    ASSERT_GT(GameEntry::Ads()->InterstitialFlowTime(), tervane::AdsComponent::m_interstitialCd);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_FALSE(Ad()->IsRewarded());
    // An interstitial runs three seconds, shorter than the five of a rewarded ad, and carries no
    // reward.
    Seconds(3.1f);
    EXPECT_EQ(Ad(), nullptr) << "the interstitial runs three seconds";
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10) << "and pays nothing";
    std::ifstream file(m_Game.DataDirectory() / "analytics.jsonl");
    std::string line;
    bool reported = false;
    while (std::getline(file, line)) {
        // The log holds one record per line, so both strings must be found on the same line to
        // count as one show at the level's end.
        reported = reported || (line.find("\"AdsShow\"") != std::string::npos &&
                                line.find("InterstitialAd_LevelEnd") != std::string::npos);
    }
    EXPECT_TRUE(reported) << "the ad-income sink records the show";
}

}  // namespace

namespace {

// Default options make a first start, so the level is 1. A failure must leave it there after
// continuing, where a win would move it on.
TEST(FailureScreen, ReportsTheFailedMissionAndPlaysTheSameLevelAgain) {
    tervane::test::HeadlessGame game(tervane::test::HeadlessGame::Options{});
    for (int i = 0; i < 400 && dynamic_cast<tervane::ProcedureMain*>(
                                   GameEntry::Procedure()->CurrentProcedure()) == nullptr;
         ++i) {
        game.Step();
    }
    game.Step(100);
    GameEntry::Settle()->PlaySettleForceFailed();
    // Ten frames are enough here, whereas the won settlement waits a full second before its screen
    // opens.
    game.Step(10);
    auto* form = tervane::UIExtension::GetUIForm<tervane::GameFailedForm>(tervane::UIFormId::GameFailedForm);
    ASSERT_NE(form, nullptr);
    form->OnContinueButtonClick();
    game.Step(2);
    // Continuing brings up the scene cover within two frames, the sign that the level is being
    // loaded again.
    EXPECT_TRUE(tervane::UIExtension::HasUIForm(tervane::UIFormId::SceneChangeForm));
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 1);
    std::ifstream file(game.DataDirectory() / "analytics.jsonl");
    std::string line;
    bool failed = false;
    while (std::getline(file, line)) {
        failed = failed || line.find("\"MissionFailed\"") != std::string::npos;
    }
    EXPECT_TRUE(failed);
}

}  // namespace
