/*
 * Drives the main menu of a headless game by calling the form's button operations directly, then
 * checks the panel, the sound and vibration switches, and the choice and unlocking of characters.
 * The fixture starts the game in a chosen test ad mode and steps until the menu form exists. Tests
 * then alternate operations with stepped frames, because animations, browse locks, readiness polls
 * and ads move on only as frames pass. Results are read both from the layout's objects and from
 * the game's components, so a change has to show in both places.
 */
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "flow/CoinComponent.h"
#include "flow/GameEntry.h"
#include "flow/SoundExtension.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SoundComponent.h"
#include "player/VibrationComponent.h"
#include "sdk/TestAdsSettings.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/CharacterComponent.h"
#include "ui/CommonButton.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"
#include "ui/form/TestAdForm.h"

#include <gtest/gtest.h>

namespace {

using tervane::GameEntry;

/// The game at the main menu, with the menu form in hand.
class MainMenu : public ::testing::Test {
protected:
    // Steps for at most 400 frames and stops as soon as the menu exists. Two more frames let the
    // newly opened form settle before a test touches it.
    explicit MainMenu(tervane::TestAdsMode ads = tervane::TestAdsMode::Slow) : m_Game(MakeOptions(ads)) {
        for (int i = 0; i < 400 && Menu() == nullptr; ++i) {
            m_Game.Step();
        }
        m_Game.Step(2);
    }
    // Static because it supplies the initialiser of m_Game. The remaining options keep their
    // defaults, so the run is a first start.
    static tervane::test::HeadlessGame::Options MakeOptions(tervane::TestAdsMode ads) {
        tervane::test::HeadlessGame::Options options;
        options.ads = tervane::TestAdsSettings::ForMode(ads);
        return options;
    }
    tervane::MenuMainForm* Menu() {
        return tervane::UIExtension::GetUIForm<tervane::MenuMainForm>(tervane::UIFormId::MenuMainForm);
    }
    // Rounds to the nearest frame, so 0.05 s is 3 frames.
    void Seconds(float seconds) { m_Game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Needs an open menu and an existing path, since the menu is used unchecked here and callers
    // use the result the same way. The menu is looked up afresh on each call, so no form pointer
    // is kept between steps.
    engine::Transform* Find(const char* path) { return Menu()->GetTransform()->Find(path); }

    tervane::test::HeadlessGame m_Game;
};

// The second press comes 3 frames after the first, while the panel is still opening. Closing must
// win over the running opening motion and leave nothing half way.
TEST_F(MainMenu, TheGearPressedTwiceQuicklyEndsWithThePanelHiddenAndAtRest) {
    ASSERT_NE(Menu(), nullptr);
    Menu()->OnSettingButtonClick();
    Seconds(0.05f);
    Menu()->OnSettingButtonClick();
    Seconds(1.0f);
    EXPECT_FALSE(Menu()->SettingIsOpen());
    EXPECT_FALSE(Find("Setting/AllSetting")->GetGameObject()->ActiveSelf());
    const glm::quat gear = Find("Setting/SettingButton/SettingImage")->GetLocalRotation();
    // The w of a unit quaternion is the cosine of half its angle, so a value near 1 means the gear
    // is back without any rotation.
    EXPECT_NEAR(gear.w, 1.0f, 1e-4f);
    auto* mask = Find("Setting/AllSetting/SettingMask")->GetGameObject()->GetComponent<engine::ui::Image>();
    EXPECT_NEAR(mask->GetFillAmount(), 0.0f, 1e-4f);
}

TEST_F(MainMenu, OnePressOfTheSoundButtonFlipsEveryGroupAndTheIcon) {
    auto& sound = *GameEntry::Sound();
    // Muting the three groups first gives a known start, so one press has to unmute them together.
    for (const char* group : {"Music", "Sound", "UISound"}) {
        tervane::SoundExtension::Mute(sound, group, true);
    }
    Menu()->OnMusicButtonClick();
    for (const char* group : {"Music", "Sound", "UISound"}) {
        EXPECT_FALSE(tervane::SoundExtension::IsMuted(sound, group)) << group;
    }
    auto* icon = Find("Setting/AllSetting/SoundButton")->GetGameObject()->GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon->GetSprite().name, "SoundOn");
    // The starting state of the vibration switch is not set here, so the test compares against it
    // rather than expecting a fixed value.
    const bool before = GameEntry::Vibration()->Switch();
    Menu()->OnVibrationButtonClick();
    EXPECT_NE(GameEntry::Vibration()->Switch(), before);
}

TEST_F(MainMenu, ABrowseLocksBothArrowsForAFifthOfASecond) {
    auto* roster = GameEntry::Character();
    const int start = roster->NowDisplayCharacterIndex();
    auto* next = Find("Roster/NextButton")->GetGameObject()->GetComponent<tervane::CommonButton>();
    auto* last = Find("Roster/LastButton")->GetGameObject()->GetComponent<tervane::CommonButton>();
    Menu()->OnNextButtonClick();
    // Character indices run from 1 to the number of characters, and the last wraps to the first:
    // at index N, N % N + 1 is 1.
    EXPECT_EQ(roster->NowDisplayCharacterIndex(), start % roster->AllCharacterNum() + 1);
    // Taps in the next 0.2 s find both arrows deaf to touches, so five taps advance one character.
    m_Game.Step(6);
    EXPECT_FALSE(next->CachedCanvasGroup()->GetBlocksRaycasts());
    EXPECT_FALSE(last->CachedCanvasGroup()->GetBlocksRaycasts());
    m_Game.Step(8);
    EXPECT_TRUE(next->CachedCanvasGroup()->GetBlocksRaycasts());
    EXPECT_TRUE(last->CachedCanvasGroup()->GetBlocksRaycasts());
}

TEST_F(MainMenu, ACoinUnlockNeedsThePriceAndChoosesTheCharacter) {
    auto* roster = GameEntry::Character();
    auto* coin = GameEntry::Coin();
    // Character 3 costs 10 coins in the character table.
    while (roster->NowDisplayCharacterIndex() != 3) {
        // Moves the roster without telling the menu, so the panel still shows the earlier
        // character. That is why the test browses away and back through the menu's own buttons.
        roster->Next();
    }
    coin->SetAllCoin(9);
    Menu()->OnNextButtonClick();  // to 4, then back to 3 to refresh the panel
    // Longer than the 0.2 s browse lock, so the arrows are free again before the step back.
    Seconds(0.3f);
    Menu()->OnLastButtonClick();
    EXPECT_TRUE(Find("Unlock/UnlockUseCoin/UnlockUseCoinMask")->GetGameObject()->ActiveSelf());
    Menu()->OnUnlockUseCoinButtonClick();
    EXPECT_EQ(coin->AllCoin(), 9) << "nine coins do not pay ten";
    // The price is weighed on each press: the same button that refused 9 coins takes 10 and leaves
    // 0, with no browsing in between.
    coin->SetAllCoin(10);
    Menu()->OnUnlockUseCoinButtonClick();
    EXPECT_EQ(coin->AllCoin(), 0);
    EXPECT_EQ(roster->NowPlayerCharacterIndex(), 3);
    EXPECT_FALSE(Find("Roster/LockShow")->GetGameObject()->ActiveSelf());
}

// Character 4 is unlocked by watching an ad (its price is -1 in the character table).
constexpr int AdCharacter = 4;

class MainMenuWithReadyAds : public MainMenu {
protected:
    MainMenuWithReadyAds() : MainMenu(tervane::TestAdsMode::Ready) {}
    // Stops one character short and takes the last step through the menu's button, so that the
    // panel is refreshed for the ad character.
    void ShowTheAdCharacter() {
        auto* roster = GameEntry::Character();
        while (roster->NowDisplayCharacterIndex() != AdCharacter - 1) {
            roster->Next();
        }
        Menu()->OnNextButtonClick();
    }
    tervane::TestAdForm* Ad() {
        return tervane::UIExtension::GetUIForm<tervane::TestAdForm>(tervane::UIFormId::TestAdForm);
    }
    bool Shown(const char* path) { return Find(path)->GetGameObject()->ActiveSelf(); }
};

TEST_F(MainMenuWithReadyAds, AWatchedAdUnlocksAndChoosesTheCharacter) {
    ShowTheAdCharacter();
    EXPECT_TRUE(Shown("Roster/LockShow"));
    EXPECT_TRUE(Shown("Unlock/UnlockUseAds"));
    EXPECT_FALSE(Shown("Unlock/UnlockUseCoin"));
    EXPECT_FALSE(Shown("Unlock/UnlockUseAds/UnlockUseAdsMask"))
        << "an ad is ready, so the poll unmasks at once";
    Menu()->OnUnlockUseAdsButtonClick();
    m_Game.Step();
    ASSERT_NE(Ad(), nullptr);
    // Just over the five seconds a rewarded ad runs, so it has been watched to the end and has
    // closed itself.
    Seconds(5.1f);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(GameEntry::Character()->NowPlayerCharacterIndex(), AdCharacter);
    EXPECT_FALSE(Shown("Roster/LockShow"));
    EXPECT_FALSE(Shown("Unlock/UnlockUseAds"));
}

TEST_F(MainMenuWithReadyAds, AnAdClosedEarlyLeavesTheCharacterLocked) {
    ShowTheAdCharacter();
    // Browsing changes the displayed character but not the chosen one. The choice is kept here to
    // show that an abandoned ad leaves it alone.
    const int chosen = GameEntry::Character()->NowPlayerCharacterIndex();
    ASSERT_NE(chosen, AdCharacter) << "browsing onto a locked character keeps the last choice";
    Menu()->OnUnlockUseAdsButtonClick();
    m_Game.Step();
    ASSERT_NE(Ad(), nullptr);
    // One second into a five second ad, so the close comes before the reward is earned.
    Seconds(1.0f);
    Ad()->OnCloseButtonClick();
    Seconds(0.5f);
    EXPECT_EQ(GameEntry::Character()->NowPlayerCharacterIndex(), chosen);
    EXPECT_TRUE(Shown("Roster/LockShow"));
    EXPECT_TRUE(Shown("Unlock/UnlockUseAds")) << "the ad button stays for another try";
}

// With ads that never become ready, the unlock button has to stay masked and do nothing when
// pressed.
TEST(MainMenuNeverAds, TheAdUnlockStaysMaskedAndOpensNothing) {
    tervane::test::HeadlessGame::Options options;
    options.ads = tervane::TestAdsSettings::ForMode(tervane::TestAdsMode::Never);
    tervane::test::HeadlessGame game(options);
    tervane::MenuMainForm* menu = nullptr;
    for (int i = 0; i < 400 && menu == nullptr; ++i) {
        game.Step();
        menu = tervane::UIExtension::GetUIForm<tervane::MenuMainForm>(tervane::UIFormId::MenuMainForm);
    }
    ASSERT_NE(menu, nullptr);
    auto* roster = GameEntry::Character();
    while (roster->NowDisplayCharacterIndex() != AdCharacter - 1) {
        roster->Next();
    }
    menu->OnNextButtonClick();
    // Three seconds give the readiness poll time to run, so the mask is seen to stay and not
    // merely to be there at first.
    game.Step(180);
    EXPECT_TRUE(
        menu->GetTransform()->Find("Unlock/UnlockUseAds/UnlockUseAdsMask")->GetGameObject()->ActiveSelf());
    // The direct call bypasses the mask, so the operation itself has to refuse when no ad is
    // ready.
    menu->OnUnlockUseAdsButtonClick();
    game.Step(2);
    EXPECT_FALSE(tervane::UIExtension::HasUIForm(tervane::UIFormId::TestAdForm));
    EXPECT_NE(roster->NowPlayerCharacterIndex(), AdCharacter);
}

}  // namespace
