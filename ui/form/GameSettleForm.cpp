#include "ui/form/GameSettleForm.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/CoinComponent.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "sdk/AdsComponent.h"
#include "sdk/LevelString.h"
#include "sdk/SDKComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/EffectCoinForm.h"

#include <string>

namespace tervane {

GameSettleForm::GameSettleForm() {
    RegisterOperation("OnNormalRewardButtonClick", [this] { OnNormalRewardButtonClick(); });
    RegisterOperation("OnMultipleRewardButtonClick", [this] { OnMultipleRewardButtonClick(); });
}

void GameSettleForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_NormalCoinText =
        UIExtension::FindElement<engine::ui::Text>(*this, "Panel/NormalRewardButton/NormalCoinText");
    m_MultipleCoinText =
        UIExtension::FindElement<engine::ui::Text>(*this, "Panel/MultipleRewardButton/MultipleCoinText");
    m_NormalCoin = GetTransform()->Find("Panel/NormalRewardButton/NormalCoin");
    m_MultipleCoin = GetTransform()->Find("Panel/MultipleRewardButton/MultipleCoin");
    m_MultipleRewardButtonMask = GetTransform()->Find("Panel/MultipleRewardButton/MultipleRewardButtonMask");
}

void GameSettleForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_Rewarding = false;
    const int32_t level = GameEntry::Level()->ShowPlayerLevel();
    // 1. Analytics.
    GameEntry::SDK()->MissionCompleted(LevelString(level));
    // 2. The level-end interstitial, if the pacing allows one; its outcome changes nothing here.
    if (!m_InterstitialCallback) {
        m_InterstitialCallback = [](AdState) {};
    }
    AdsEventInfo levelEnd;
    levelEnd.m_Level = level;
    GameEntry::Ads()->M_OpenInterstitialAd(std::string(Constant::Ads::m_InterstitialAdLevelEnd), levelEnd,
                                           m_InterstitialCallback);
    // 3. The way back.
    m_ProcedureMain = GameEntry::Procedure()->GetProcedure<ProcedureMain>();
    // 4. The two amounts.
    auto* coin = GameEntry::Coin();
    if (engine::ui::Text* text = m_NormalCoinText.Get()) {
        text->SetText(std::to_string(coin->GetNormalRewardCoin()));
    }
    if (engine::ui::Text* text = m_MultipleCoinText.Get()) {
        text->SetText(std::to_string(coin->GetMultipleRewardCoin()));
    }
    // 5. The multiplied reward waits for a ready ad.
    SetMultipleRewardMasked(true);
    engine::Handle<GameSettleForm> self(this);
    GameEntry::Ads()->M_JudgeRewardAdLoadState([self] {
        if (GameSettleForm* form = self.Get()) {
            form->SetMultipleRewardMasked(false);
        }
    });
    // 6. Touchable.
    if (auto* group = CachedCanvasGroup()) {
        group->SetBlocksRaycasts(true);
    }
    // 7. Leaving the app here resumes at the next level.
    GameEntry::Level()->SaveNextLevel();
}

void GameSettleForm::OnNormalRewardButtonClick() {
    if (m_Rewarding) {
        return;  // the first touch has already cut off the form
    }
    GameEntry::Level()->AddLevel();
    engine::Engine::Current()->Sequences().Start(
        this, "RewardButtonClickIE",
        RewardButtonClickIE(m_NormalCoin.Get(), GameEntry::Coin()->GetNormalRewardCoin()));
}

void GameSettleForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    if (auto* ads = GameEntry::Ads()) {
        ads->M_StopJudgeRewardAdLoadState();
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void GameSettleForm::SetMultipleRewardMasked(bool masked) {
    if (engine::Transform* mask = m_MultipleRewardButtonMask.Get()) {
        mask->GetGameObject()->SetActive(masked);
    }
}

void GameSettleForm::OnMultipleRewardButtonClick() {
    if (m_Rewarding) {
        return;  // the first touch has already cut off the form
    }
    engine::Handle<GameSettleForm> self(this);
    GameEntry::Ads()->M_OpenRewardAd(std::string(Constant::Ads::m_RewardAdDoubleCoin), AdsEventInfo{},
                                     [self](AdState playState) {
                                         if (GameSettleForm* form = self.Get()) {
                                             form->OnMultipleRewardButtonCallback(playState);
                                         }
                                     });
}

void GameSettleForm::OnMultipleRewardButtonCallback(AdState playState) {
    // Only a watched ad pays; a failed load or an early close leave both buttons as they were. A
    // reward already on its way (the plain one, or this one twice) is not paid again.
    if (playState != AdState::PlayComplete || m_Rewarding || !Available()) {
        return;
    }
    GameEntry::Level()->AddLevel();
    engine::Engine::Current()->Sequences().Start(
        this, "RewardButtonClickIE",
        RewardButtonClickIE(m_MultipleCoin.Get(), GameEntry::Coin()->GetMultipleRewardCoin()));
}

engine::Routine GameSettleForm::RewardButtonClickIE(engine::Transform* startPoint, int32_t amount) {
    m_Rewarding = true;
    // 1. No further touch reaches the form.
    if (auto* group = CachedCanvasGroup()) {
        group->SetBlocksRaycasts(false);
    }
    // 2. The coins fly.
    const glm::vec3 start = startPoint ? startPoint->GetPosition() : GetTransform()->GetPosition();
    UIExtension::OpenUIForm(UIFormId::EffectCoinEffect,
                            framework::UserData::Shared(std::make_shared<EffectCoinFormData>(start)));
    // 3-4. The counter follows while they fly.
    co_await engine::WaitForSeconds(0.7f);
    GameEntry::Coin()->AddCoin(amount);
    // 5-6. Back to the menu, where the next level is prepared.
    co_await engine::WaitForSeconds(0.7f);
    if (ProcedureMain* main = m_ProcedureMain.Get()) {
        main->GotoMenu();
    }
}

}  // namespace tervane
