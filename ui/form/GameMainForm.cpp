#include "ui/form/GameMainForm.h"

#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "sdk/LevelString.h"
#include "sdk/SDKComponent.h"
#include "ui/SettleComponent.h"

namespace tervane {

void GameMainForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    GameEntry::SDK()->MissionBegin(LevelString(GameEntry::Level()->ShowPlayerLevel()));
    GameEntry::Level()->SetLevelUI();
    SetRank(11);
}

void GameMainForm::SetRank(int rank) {
    m_RankText = std::to_string(rank);
    m_FirstIcon = rank == 1;
}

void GameMainForm::OnRestartButtonClick() {
    GameEntry::Settle()->Restart();
}

}  // namespace tervane
