/*
 * Pauses the game while the dialog is up. OnOpen keeps the level procedure passed as user data,
 * OnResume starts the delayed pause, and both buttons restore the normal speed before they close
 * the form. OnClose drops the procedure again, so none is carried into the next opening.
 */
#include "ui/form/GameExitForm.h"

#include "engine/core/Engine.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/BaseComponent.h"

namespace tervane {

GameExitForm::GameExitForm() {
    RegisterOperation("OnQuitButtonClick", [this] { OnQuitButtonClick(); });
    RegisterOperation("OnCloseSelfButtonClick", [this] { OnCloseSelfButtonClick(); });
}

void GameExitForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_ProcedureMain = userData.As<ProcedureMain>();
}

void GameExitForm::OnResume() {
    UGuiForm::OnResume();
    engine::Engine::Current()->Sequences().Start(this, "PauseIE", PauseIE());
}

engine::Routine GameExitForm::PauseIE() {
    co_await engine::WaitForSeconds(0.1f);
    GameEntry::Base()->PauseGame();
}

void GameExitForm::OnQuitButtonClick() {
    // Without a procedure there is no menu to go to, but the speed is still restored and the
    // dialog still closes.
    if (ProcedureMain* main = m_ProcedureMain.Get()) {
        main->GotoMenu();
    }
    GameEntry::Base()->ResetNormalGameSpeed();
    Close(true);
}

void GameExitForm::OnCloseSelfButtonClick() {
    GameEntry::Base()->ResetNormalGameSpeed();
    Close();
}

void GameExitForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_ProcedureMain.Reset();
    UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace tervane
