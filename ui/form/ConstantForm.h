#pragma once

#include "ui/UGuiForm.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace tervane {

/// The top bar: the coin total, the current and next level, and the level's progress bar.
class ConstantForm final : public UGuiForm {
public:
    /// Layout paths of the elements the bar writes.
    static constexpr const char* CoinTextPath = "TopBar/Coins/CoinText";
    static constexpr const char* LevelTextPath = "TopBar/Level/LevelText";
    static constexpr const char* NextLevelTextPath = "TopBar/NextLevel/NextLevelText";
    static constexpr const char* SliderPath = "TopBar/Progress";

    void SetCoin(int32_t coin);
    /// The share of the level's enemies already dead, 0 to 1.
    void SetRoadPercentage(float value);

    /// What the bar shows; empty (0 for the bar) where the layout lacks the element.
    std::string CoinText() const;
    std::string LevelText() const;
    std::string NextLevelText() const;
    float RoadPercentage() const;

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::ui::Text* coinText = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* nextLevelText = nullptr;
    engine::ui::Slider* roadPercentageSlider = nullptr;
};

}  // namespace tervane
