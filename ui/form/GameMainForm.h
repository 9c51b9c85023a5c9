#pragma once

#include "ui/UGuiForm.h"

#include <string>

namespace tervane {

/// The in-level form opened by the menu's start button: level number, rank, restart.
class GameMainForm final : public UGuiForm {
public:
    void SetLevel(int level) { m_LevelText = std::to_string(level); }
    void SetRank(int rank);
    /// Back to the menu without advancing the level.
    void OnRestartButtonClick();
    void OnQuitButtonClick() {}
    void InitActiveAndTrans() {}

    const std::string& LevelText() const { return m_LevelText; }
    const std::string& RankText() const { return m_RankText; }
    bool FirstIconShown() const { return m_FirstIcon; }

protected:
    void OnOpen(const framework::UserData& userData) override;

private:
    std::string m_LevelText;
    std::string m_RankText;
    bool m_FirstIcon = false;
};

}  // namespace tervane
