/*
 * Plays the opening of the game headlessly and checks when the tutorial hint is on screen.
 * StartLevel steps the game from stored settings to the menu and into the level; the tests then
 * feed key events and step further. Each test must call StartLevel first, because it creates the
 * game that the other helpers use.
 */
#include "engine/input/InputState.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/FrameworkRoot.h"
#include "framework/component/ServiceComponents.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/TutorialComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"
#include "ui/form/TutorialsForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using tervane::GameEntry;
using tervane::UIExtension;
using tervane::UIFormId;
using tervane::test::HeadlessGame;

/// A run started from `settings` (empty: a first start), taken to the level and started.
class Tutorial : public ::testing::Test {
protected:
    void StartLevel(const std::string& settings) {
        HeadlessGame::Options options;
        options.initialSettings = settings;
        m_Game = std::make_unique<HeadlessGame>(options);
        m_Game->Game().Input().SetWindowSize({720, 1280});
        tervane::MenuMainForm* menu = nullptr;
        // Polls for at most 600 steps and stops at the first step on which the menu form exists.
        for (int i = 0; i < 600 && menu == nullptr; ++i) {
            m_Game->Step();
            menu = UIExtension::GetUIForm<tervane::MenuMainForm>(UIFormId::MenuMainForm);
        }
        ASSERT_NE(menu, nullptr);
        m_Game->Step(90);  // the cover has come down
        menu->OnStartButtonClick();
        m_Game->Step(10);
    }
    // Looked up afresh on each call, since the form goes away during a test; null means no hint is
    // shown.
    tervane::TutorialsForm* Hint() {
        return UIExtension::GetUIForm<tervane::TutorialsForm>(UIFormId::TutorialsForm);
    }
    tervane::TutorialComponent* Component() {
        return m_Game->Game().Framework().EntryObject()->GetComponent<tervane::TutorialComponent>();
    }
    engine::InputState& Input() { return m_Game->Game().Input(); }

    std::unique_ptr<HeadlessGame> m_Game;
};

TEST_F(Tutorial, TheFirstLevelOfAFirstStartShowsTheHintUntilTheFirstDash) {
    StartLevel("");
    ASSERT_NE(Hint(), nullptr);
    EXPECT_FALSE(Hint()->EmphasisesRelease()) << "standing: hold to run";
    // The key stays down across the next 30 steps; its release below is what triggers the dash.
    Input().OnKeyDown(engine::Key::D);
    m_Game->Step(30);
    ASSERT_NE(Hint(), nullptr) << "running is not yet dashing";
    EXPECT_TRUE(Hint()->EmphasisesRelease()) << "running: release to dash";
    Input().OnKeyUp(engine::Key::D);
    m_Game->Step(5);
    // The component is done within 5 steps of the release, while the form gets 30 more to fade
    // out.
    EXPECT_TRUE(Component()->IsDone());
    m_Game->Step(30);
    EXPECT_EQ(Hint(), nullptr) << "the hint fades out after the first dash";
}

TEST_F(Tutorial, ALaterStartShowsNoHint) {
    // A stored level of 1 is enough for the component to be done without a dash.
    StartLevel(R"({"Setting.GameLevel": 1})");
    m_Game->Step(30);
    EXPECT_EQ(Hint(), nullptr);
    EXPECT_TRUE(Component()->IsDone());
}

}  // namespace
