#pragma once

#include "ui/UGuiForm.h"

namespace tervane {

/// The main menu over the freshly loaded level: start, sound and vibration toggles, the roster.
class MenuMainForm final : public UGuiForm {
public:
    MenuMainForm();

    /// Starts the level: fires the game-start event, opens the in-level form and closes the menu.
    void OnStartButtonClick();
};

}  // namespace tervane
