/*
 * Shows values that other components push to it. Opening writes the current coin total and level,
 * then installs callbacks in the coin and game components that lead back to SetCoin and
 * SetRoadPercentage; closing removes them. Element pointers are found once in OnInit and stay null
 * where the layout has no such element, so each read and write tests them first.
 */
#include "ui/form/ConstantForm.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/CoinComponent.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "ui/UIExtension.h"

namespace tervane {
namespace {
std::string TextOf(const engine::ui::Text* text) {
    return text ? text->GetText() : std::string();
}
void Write(engine::ui::Text* text, int value) {
    if (text) {
        text->SetText(std::to_string(value));
    }
}
}  // namespace

void ConstantForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    coinText = UIExtension::FindElement<engine::ui::Text>(*this, CoinTextPath);
    levelText = UIExtension::FindElement<engine::ui::Text>(*this, LevelTextPath);
    nextLevelText = UIExtension::FindElement<engine::ui::Text>(*this, NextLevelTextPath);
    roadPercentageSlider = UIExtension::FindElement<engine::ui::Slider>(*this, SliderPath);
}

void ConstantForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    SetCoin(GameEntry::Coin()->AllCoin());
    // The level texts are written only here, so a level change while the bar is open shows at the
    // next opening. Level 4 gives "4" and "5".
    const int level = GameEntry::Level()->ShowPlayerLevel();
    Write(levelText, level);
    Write(nextLevelText, level + 1);
    // The bar starts empty and stays so until the game component reports progress through the
    // callback below.
    SetRoadPercentage(0.0f);
    // The coin total and the enemy tally show here while the bar is open.
    GameEntry::Coin()->SetCoinDisplay([this](int32_t coin) { SetCoin(coin); });
    GameEntry::Game()->SetProgressDisplay([this](float value) { SetRoadPercentage(value); });
}

// The callbacks hold a raw pointer to this form, so they must be taken back before it can go away.
// The null tests let the form close when a component no longer exists, as can happen at shutdown.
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
    Write(coinText, coin);
}

void ConstantForm::SetRoadPercentage(float value) {
    if (roadPercentageSlider) {
        roadPercentageSlider->SetValue(value);
    }
}

std::string ConstantForm::CoinText() const {
    return TextOf(coinText);
}
std::string ConstantForm::LevelText() const {
    return TextOf(levelText);
}
std::string ConstantForm::NextLevelText() const {
    return TextOf(nextLevelText);
}
// Without a slider this gives 0, the same as an empty bar.
float ConstantForm::RoadPercentage() const {
    return roadPercentageSlider ? roadPercentageSlider->GetValue() : 0.0f;
}

}  // namespace tervane
