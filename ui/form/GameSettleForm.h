#pragma once

#include "engine/core/Object.h"
#include "engine/sequence/Routine.h"
#include "sdk/AdState.h"
#include "ui/UGuiForm.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

namespace tervane {

class ProcedureMain;

/// The settlement of a won level: the plain reward, the reward multiplied by a rewarded ad, the
/// next level saved as soon as the screen opens, and the way back to the menu.
class GameSettleForm final : public UGuiForm {
public:
    GameSettleForm();

    /// Pays the plain reward and goes back to the menu; later touches find the form cut off.
    void OnNormalRewardButtonClick();
    /// Plays the rewarded ad; a watched one pays the multiplied reward.
    void OnMultipleRewardButtonClick();
    /// The rewarded ad's outcome: only `PlayComplete` pays, and only once.
    void OnMultipleRewardButtonCallback(AdState playState);

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void SetMultipleRewardMasked(bool masked);
    engine::Routine RewardButtonClickIE(engine::Transform* startPoint, int32_t amount);

    engine::Handle<engine::ui::Text> m_NormalCoinText;
    engine::Handle<engine::ui::Text> m_MultipleCoinText;
    engine::Handle<engine::Transform> m_NormalCoin;
    engine::Handle<engine::Transform> m_MultipleCoin;
    engine::Handle<engine::Transform> m_MultipleRewardButtonMask;
    engine::Handle<ProcedureMain> m_ProcedureMain;
    bool m_Rewarding = false;
    CallbackInterstitialAd m_InterstitialCallback;
};

}  // namespace tervane
