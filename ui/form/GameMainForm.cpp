/*
 * Shows the level number and the rank during a level. Opening it also reports the start of the
 * mission and asks the level component to set up its UI, while a restart is handed on to the
 * settle component. The text and icon pointers come from OnInit and may be null, so the setters
 * skip what the layout lacks.
 */
#include "ui/form/GameMainForm.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "sdk/LevelString.h"
#include "sdk/SDKComponent.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"

namespace tervane {

GameMainForm::GameMainForm() {
    // Layout bindings refer to these exact strings, and a binding to an unregistered name is a
    // load error. Registering in the constructor makes them available before the layout binder
    // looks for them.
    RegisterOperation("OnRestartButtonClick", [this] { OnRestartButtonClick(); });
    RegisterOperation("OnQuitButtonClick", [this] { OnQuitButtonClick(); });
    RegisterOperation("InitActiveAndTrans", [this] { InitActiveAndTrans(); });
}

void GameMainForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    levelText = UIExtension::FindElement<engine::ui::Text>(*this, LevelTextPath);
    rankText = UIExtension::FindElement<engine::ui::Text>(*this, RankTextPath);
    if (engine::Transform* icon = GetTransform()->Find(FirstIconPath)) {
        firstIcon = icon->GetGameObject();
    }
}

void GameMainForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    GameEntry::SDK()->MissionBegin(LevelString(GameEntry::Level()->ShowPlayerLevel()));
    GameEntry::Level()->SetLevelUI();
    // Rank 11 is a starting value; as it is not 1, the first-place icon is hidden from the start.
    SetRank(11);
}

void GameMainForm::SetLevel(int level) {
    if (levelText) {
        levelText->SetText(std::to_string(level));
    }
}

void GameMainForm::SetRank(int rank) {
    if (rankText) {
        rankText->SetText(std::to_string(rank));
    }
    if (firstIcon) {
        firstIcon->SetActive(rank == 1);
    }
}

void GameMainForm::OnRestartButtonClick() {
    GameEntry::Settle()->Restart();
}

std::string GameMainForm::LevelText() const {
    return levelText ? levelText->GetText() : std::string();
}

std::string GameMainForm::RankText() const {
    return rankText ? rankText->GetText() : std::string();
}

// Also false when the layout has no such icon.
bool GameMainForm::FirstIconShown() const {
    return firstIcon && firstIcon->ActiveSelf();
}

}  // namespace tervane
