#include "ui/form/ConstantForm.h"

#include "flow/CoinComponent.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"

namespace tervane {

void ConstantForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    SetCoin(GameEntry::Coin()->AllCoin());
    const int level = GameEntry::Level()->ShowPlayerLevel();
    m_LevelText = std::to_string(level);
    m_NextLevelText = std::to_string(level + 1);
    SetRoadPercentage(0.0f);
    // The coin total and the enemy tally show here while the bar is open.
    GameEntry::Coin()->SetCoinDisplay([this](int32_t coin) { SetCoin(coin); });
    GameEntry::Game()->SetProgressDisplay([this](float value) { SetRoadPercentage(value); });
}

void ConstantForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    if (auto* coin = GameEntry::Coin()) {
        coin->SetCoinDisplay({});
    }
    if (auto* game = GameEntry::Game()) {
        game->SetProgressDisplay({});
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void ConstantForm::SetCoin(int32_t coin) {
    m_CoinText = std::to_string(coin);
}

void ConstantForm::SetRoadPercentage(float value) {
    m_RoadPercentage = value;
}

}  // namespace tervane
