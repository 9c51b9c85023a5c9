#pragma once

#include "engine/core/Object.h"
#include "engine/sequence/Routine.h"
#include "ui/UGuiForm.h"

namespace tervane {

class ProcedureMain;

/// The pause dialog: the game stops 0.1 s after it shows; resume or quit to the menu.
class GameExitForm final : public UGuiForm {
public:
    GameExitForm();

    /// Back to the menu (the level is not advanced).
    void OnQuitButtonClick();
    /// Back to the level.
    void OnCloseSelfButtonClick();

protected:
    void OnOpen(const framework::UserData& userData) override;
    void OnResume() override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::Routine PauseIE();

    engine::Handle<ProcedureMain> m_ProcedureMain;
};

}  // namespace tervane
