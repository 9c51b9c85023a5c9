#pragma once

#include "flow/GameMode.h"
#include "framework/component/GameFrameworkComponent.h"
#include "framework/event/EventManager.h"

#include "flow/DRLevel.h"
#include "framework/datatable/DataTable.h"

namespace framework {
class GameEventArgs;
}  // namespace framework

namespace tervane {

/// The level the user has reached (the shown level, growing without bound), its mapping onto the
/// rows of the level table (which cycle), and its persistence under "Setting.GameLevel".
class LevelComponent final : public framework::GameFrameworkComponent {
public:
    int ShowPlayerLevel() const { return m_ShowPlayerLevel; }
    /// Rows of the level table once loaded; 1 until then.
    int WholeResLevel() const { return m_WholeResLevel; }

    GameMode GetCurrentGameMode() const { return GameMode::Normal; }
    /// The level-table row of the shown level: shown level mod N, with 0 meaning N.
    int GetRealResDataLevel() const;
    /// Theme of the resource level's row; 0 when the row is missing (not supported).
    int GetCurrentThemeIndex() const;

    /// Sets the shown level, stores it and saves.
    void SetShowLevel(int level);
    /// Advances the shown level by one, stores it and saves.
    void AddLevel();
    /// Stores shown level + 1 and saves, without changing the shown level.
    void SaveNextLevel();
    /// Shows the level on the in-level form when it is open.
    void SetLevelUI();

    /// Takes the level table directly (tests, tools); the game takes it from the load event.
    void SetLevelTable(const framework::DataTable<DRLevel>* table);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadDataTableSuccess(const void* sender, const framework::GameEventArgs& args);

    int m_ShowPlayerLevel = 1;
    int m_WholeResLevel = 1;
    const framework::DataTable<DRLevel>* m_DtLevels = nullptr;
    framework::SubscriptionId m_TableSubscription = 0;
};

}  // namespace tervane
