#pragma once

#include "ui/UGuiForm.h"

#include <cstdint>
#include <string>

namespace tervane {

/// The top bar: the coin total, the current and next level, and the level's progress bar.
class ConstantForm final : public UGuiForm {
public:
    void SetCoin(int32_t coin);
    /// The share of the level's enemies already dead, 0 to 1.
    void SetRoadPercentage(float value);

    const std::string& CoinText() const { return m_CoinText; }
    const std::string& LevelText() const { return m_LevelText; }
    const std::string& NextLevelText() const { return m_NextLevelText; }
    float RoadPercentage() const { return m_RoadPercentage; }

protected:
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    std::string m_CoinText;
    std::string m_LevelText;
    std::string m_NextLevelText;
    float m_RoadPercentage = 0.0f;
};

}  // namespace tervane
