#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/event/EventManager.h"

#include <functional>
#include <vector>

namespace framework {
class GameEventArgs;
}

namespace tervane {

class Enemy;

/// Sets up the play of one level (the player and five enemy camps), keeps the level's enemy
/// tally, starts the enemies when the game starts, reports progress to the top bar and answers
/// whether every enemy is dead.
class GameComponent final : public framework::GameFrameworkComponent {
public:
    static constexpr int PlayerTypeId = 10001;
    static constexpr int CampTypeId = 10401;
    static constexpr int CampCount = 5;

    /// Empties both lists (before each level).
    void Init();
    void CreateCharacter();
    void CreatePlayer();
    /// Shows the level's camps (five unless overridden) at random places.
    void CreateCamp();
    void CreateEnemyCamp();
    void AddEnemyToGroup(Enemy* enemy);
    /// Records a death and updates the top bar's progress.
    void AddDeathEnemyToGroup(Enemy* enemy);
    /// The top bar's progress bar shows dead / all, when the top bar is open.
    void SetPercentage();
    int GetEnemyGroupCount() const { return static_cast<int>(enemyGroup.size()); }
    int GetDeathEnemyGroupCount() const { return static_cast<int>(deathEnemyGroup.size()); }
    /// True when every enemy of the level is dead (also for an empty level).
    bool IsAllEnemyDeath() const;
    /// Starts every enemy of the level.
    void EnemyPlay();

    /// How many camps the next levels show; for measuring crowded levels, not for play.
    void SetCampCount(int count) { m_CampCount = count < 0 ? 0 : count; }
    int GetCampCount() const { return m_CampCount; }

    const std::vector<Enemy*>& EnemyGroup() const { return enemyGroup; }
    const std::vector<Enemy*>& DeathEnemyGroup() const { return deathEnemyGroup; }

    /// Where progress is shown (set by the top bar's form while it is open).
    void SetProgressDisplay(std::function<void(float)> display) { m_ProgressDisplay = std::move(display); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStart(const void* sender, const framework::GameEventArgs& args);

    std::vector<Enemy*> enemyGroup;
    std::vector<Enemy*> deathEnemyGroup;
    std::function<void(float)> m_ProgressDisplay;
    int m_CampCount = CampCount;
    framework::SubscriptionId m_GameStartSubscription = 0;
};

}  // namespace tervane
