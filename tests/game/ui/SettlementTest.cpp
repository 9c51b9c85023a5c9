#include "flow/CoinComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIComponent.h"
#include "framework/setting/SettingStore.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/GameResultForms.h"
#include "ui/form/GameSettleForm.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using tervane::GameEntry;

/// A level of shown level 4 with 10 coins, won: the settlement is on its way.
class Settlement : public ::testing::Test {
protected:
    Settlement() : m_Game(MakeOptions()) {
        for (int i = 0; i < 400 && !InMain(); ++i) {
            m_Game.Step();
        }
        m_Game.Step(120);  // the cover has come down
        GameEntry::Settle()->SetIsSuccess();
        GameEntry::Settle()->PlaySettle();
        GameEntry::Settle()->PlaySettle();  // a second throw-off right after
        m_Game.Step(70);                    // the screen opens one second later
    }
    static tervane::test::HeadlessGame::Options MakeOptions() {
        tervane::test::HeadlessGame::Options options;
        options.initialSettings = R"({"Setting.GameLevel": 4, "Setting.GameCoin": 10})";
        return options;
    }
    static bool InMain() {
        return dynamic_cast<tervane::ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()) != nullptr;
    }
    tervane::GameSettleForm* Form() {
        return tervane::UIExtension::GetUIForm<tervane::GameSettleForm>(tervane::UIFormId::GameSuccessForm);
    }
    int Stored(const char* key) {
        framework::SettingStore store(m_Game.DataDirectory());
        store.Load();
        return store.GetInt(key, -1);
    }
    tervane::test::HeadlessGame m_Game;
};

TEST_F(Settlement, OpensOnceAndSavesTheNextLevelAtOnce) {
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(GameEntry::UI()->GetUIForms(Form()->UIFormAssetName()).size(), 1u)
        << "two throw-offs, one screen";
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
    EXPECT_EQ(Stored("Setting.GameLevel"), 5) << "quitting here resumes at level 5";
}

TEST_F(Settlement, ThePlainRewardPaysOnceAndGoesBackToTheMenu) {
    ASSERT_NE(Form(), nullptr);
    Form()->OnNormalRewardButtonClick();
    Form()->OnNormalRewardButtonClick();  // the second tap finds the form cut off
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
    m_Game.Step(120);
    EXPECT_EQ(GameEntry::Coin()->AllCoin(), 10);
    EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
    EXPECT_TRUE(InMain());
}

}  // namespace

namespace {

TEST(FailureScreen, ReportsTheFailedMissionAndPlaysTheSameLevelAgain) {
    tervane::test::HeadlessGame game(tervane::test::HeadlessGame::Options{});
    for (int i = 0; i < 400 && dynamic_cast<tervane::ProcedureMain*>(
                                   GameEntry::Procedure()->CurrentProcedure()) == nullptr;
         ++i) {
        game.Step();
    }
    game.Step(100);
    GameEntry::Settle()->PlaySettleForceFailed();
    game.Step(10);
    auto* form = tervane::UIExtension::GetUIForm<tervane::GameFailedForm>(tervane::UIFormId::GameFailedForm);
    ASSERT_NE(form, nullptr);
    form->OnContinueButtonClick();
    game.Step(2);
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
