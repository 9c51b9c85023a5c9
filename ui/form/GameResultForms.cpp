/*
 * Runs the two result screens. Each plays its sound and reports the mission's outcome on opening,
 * and its buttons lead back to the menu through the level procedure. Only the success screen
 * advances the level, and only its collect button pays coins, in a timed routine that also opens
 * the flying coins. Repeated collect presses are held off by a flag that the next opening clears.
 */
#include "ui/form/GameResultForms.h"

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/CoinComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/SoundExtension.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SoundComponent.h"
#include "sdk/LevelString.h"
#include "sdk/SDKComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/EffectCoinForm.h"

namespace tervane {
namespace {
constexpr int SuccessSoundId = 10101;
constexpr int FailedSoundId = 10102;

// The cast gives null when the current procedure is not the level, and the call then does nothing.
void GotoMenuIfInLevel() {
    if (auto* main = dynamic_cast<ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure())) {
        main->GotoMenu();
    }
}
}  // namespace

GameFailedForm::GameFailedForm() {
    RegisterOperation("OnContinueButtonClick", [this] { OnContinueButtonClick(); });
}

void GameFailedForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    SoundExtension::PlaySound(*GameEntry::Sound(), FailedSoundId);
    GameEntry::SDK()->MissionFailed(LevelString(GameEntry::Level()->ShowPlayerLevel()), "");
}

// The level is not advanced here, so its number stays the same for the next start.
void GameFailedForm::OnContinueButtonClick() {
    GotoMenuIfInLevel();
}

GameSuccessForm::GameSuccessForm() {
    RegisterOperation("OnCollectCoinButtonClick", [this] { OnCollectCoinButtonClick(); });
    RegisterOperation("OnContinueButtonClick", [this] { OnContinueButtonClick(); });
    RegisterOperation("SetCoinText", [this] { SetCoinText(); });
}

void GameSuccessForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Collecting leaves the flag set and the touch input blocked, so both are reset in case this
    // form object is opened again.
    m_Collecting = false;
    if (auto* group = CachedCanvasGroup()) {
        group->SetBlocksRaycasts(true);
    }
    SoundExtension::PlaySound(*GameEntry::Sound(), SuccessSoundId);
    GameEntry::SDK()->MissionCompleted(LevelString(GameEntry::Level()->ShowPlayerLevel()));
}

void GameSuccessForm::OnCollectCoinButtonClick() {
    if (m_Collecting) {
        return;
    }
    // Set before the routine starts, so a second press cannot add the level and the coins twice.
    m_Collecting = true;
    engine::Engine::Current()->Sequences().Start(this, "CollectIE", CollectIE());
}

// The level advances before the first wait, the coins are added after 0.7 s and the menu follows
// at 1.4 s.
engine::Routine GameSuccessForm::CollectIE() {
    GameEntry::Level()->AddLevel();
    if (auto* group = CachedCanvasGroup()) {
        group->SetBlocksRaycasts(false);
    }
    engine::Transform* coinImage = GetTransform()->Find("CoinImage");
    // A layout without the coin image lets the coins start from the form's own position.
    const glm::vec3 start = coinImage ? coinImage->GetPosition() : GetTransform()->GetPosition();
    UIExtension::OpenUIForm(UIFormId::EffectCoinEffect,
                            framework::UserData::Shared(std::make_shared<EffectCoinFormData>(start)));
    co_await engine::WaitForSeconds(0.7f);
    // A coin reaches the counter 0.6 s to 1.8 s after its own routine starts, so the total rises
    // near the first landings, and the return to the menu does not wait for the last ones.
    GameEntry::Coin()->AddCoin(GameEntry::Coin()->GetNormalRewardCoin());
    co_await engine::WaitForSeconds(0.7f);
    GotoMenuIfInLevel();
}

// Advances the level without paying the reward.
void GameSuccessForm::OnContinueButtonClick() {
    GotoMenuIfInLevel();
    GameEntry::Level()->AddLevel();
}

void GameSuccessForm::SetCoinText() {
    // The text is looked up at each call and not kept. A reward of 25 shows as "x25".
    if (auto* text = UIExtension::FindElement<engine::ui::Text>(*this, "CoinText")) {
        std::string label(1, 'x');
        label.append(std::to_string(GameEntry::Coin()->GetNormalRewardCoin()));
        text->SetText(std::move(label));
    }
}

}  // namespace tervane
