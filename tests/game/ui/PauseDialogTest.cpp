/*
 * Checks the dialog that Escape opens during a level: it stops the game a moment after opening,
 * and both ways out restore the speed. The fixture runs a headless game to the menu, waits for the
 * cover to go and presses start, so the tests begin in play. Key presses enter through the game's
 * input state and are noticed on the next stepped frame.
 */
#include "engine/input/InputState.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/ServiceComponents.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/UIExtension.h"
#include "ui/form/GameExitForm.h"
#include "ui/form/MenuMainForm.h"

#include <gtest/gtest.h>

namespace {

using tervane::GameEntry;

class PauseDialog : public ::testing::Test {
protected:
    PauseDialog() : m_Game(tervane::test::HeadlessGame::Options{}) {
        for (int i = 0; i < 400 && Menu() == nullptr; ++i) {
            m_Game.Step();
        }
        m_Game.Step(100);  // the cover is down
        Menu()->OnStartButtonClick();
        m_Game.Step(2);  // the start reaches the level
    }
    static tervane::MenuMainForm* Menu() {
        return tervane::UIExtension::GetUIForm<tervane::MenuMainForm>(tervane::UIFormId::MenuMainForm);
    }
    static tervane::GameExitForm* Dialog() {
        return tervane::UIExtension::GetUIForm<tervane::GameExitForm>(tervane::UIFormId::GameExitForm);
    }
    // The key is held for exactly one frame. It has to be released afterwards, or the second press
    // in the resume test would not be a new one.
    void PressEscape() {
        m_Game.Game().Input().OnKeyDown(engine::Key::Escape);
        m_Game.Step();
        m_Game.Game().Input().OnKeyUp(engine::Key::Escape);
    }
    tervane::test::HeadlessGame m_Game;
};

TEST_F(PauseDialog, EscapeOpensItAndTheGameStopsATenthOfASecondLater) {
    PressEscape();
    m_Game.Step(2);  // the form loads and opens
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f) << "not at once";
    // Eight frames are about 0.13 s, enough to pass the 0.1 s delay wherever in the last steps the
    // form opened.
    m_Game.Step(8);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f);
}

TEST_F(PauseDialog, ResumeRestoresTheSpeedAndQuitGoesBackToTheMenu) {
    PressEscape();
    m_Game.Step(10);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->OnCloseSelfButtonClick();
    // Checked before any frame is stepped: the speed returns within the call, while the dialog
    // itself still has its fade to run.
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
    m_Game.Step(30);
    EXPECT_EQ(Dialog(), nullptr) << "closed after its fade";

    PressEscape();
    // With the frame inside PressEscape this makes 11 frames, so the dialog is up and the pause
    // has set in before quitting.
    m_Game.Step(10);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->OnQuitButtonClick();
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 1.0f);
    m_Game.Step(40);
    EXPECT_EQ(dynamic_cast<tervane::ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()), nullptr)
        << "the main procedure has gone back to the change of scene";
}

}  // namespace
