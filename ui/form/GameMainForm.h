#pragma once

#include "ui/UGuiForm.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace tervane {

/// The in-level form opened by the menu's start button: level number, rank, restart.
class GameMainForm final : public UGuiForm {
public:
    /// Layout paths of the elements the form writes.
    static constexpr const char* LevelTextPath = "Header/LevelText";
    static constexpr const char* RankTextPath = "Header/Rank/RankText";
    static constexpr const char* FirstIconPath = "Header/Rank/FirstIcon";

    GameMainForm();

    void SetLevel(int level);
    /// Shows the rank, and the first-place icon exactly for rank 1.
    void SetRank(int rank);
    /// Back to the menu without advancing the level.
    void OnRestartButtonClick();
    void OnQuitButtonClick() {}
    void InitActiveAndTrans() {}

    std::string LevelText() const;
    std::string RankText() const;
    bool FirstIconShown() const;

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* rankText = nullptr;
    engine::GameObject* firstIcon = nullptr;
};

}  // namespace tervane
