#pragma once

#include "engine/sequence/Routine.h"
#include "ui/UGuiForm.h"

namespace tervane {

/// The failure screen (no game flow opens it): plays the failure sting, reports the failed
/// mission, and its continue button plays the same level again.
class GameFailedForm final : public UGuiForm {
public:
    GameFailedForm();
    void OnContinueButtonClick();

protected:
    void OnOpen(const framework::UserData& userData) override;
};

/// The other success screen a layout may carry on form 5: one collect button with the plain
/// reward and a continue button without reward.
class GameSuccessForm final : public UGuiForm {
public:
    GameSuccessForm();
    void OnCollectCoinButtonClick();
    void OnContinueButtonClick();
    /// "x" and the plain reward ("x1").
    void SetCoinText();

protected:
    void OnOpen(const framework::UserData& userData) override;

private:
    engine::Routine CollectIE();
    bool m_Collecting = false;
};

}  // namespace tervane
