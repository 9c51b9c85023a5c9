#pragma once

namespace tervane {

/// The consent provider: whether the player must be offered the consent dialog, and the dialog.
class IAdsGDPR {
public:
    virtual ~IAdsGDPR() = default;
    /// True when the game should show a button that opens the consent dialog.
    virtual bool M_ShowGDPRButton() const = 0;
    /// Opens the consent dialog.
    virtual void M_OpenGDPR() = 0;
};

}  // namespace tervane
