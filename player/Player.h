#pragma once

#include "entity/Entity.h"
#include "player/PlayerData.h"

#include <memory>

namespace tervane {

class Enemy;

/// The rider on a horse that the user steers. Registered at "Player.EntityLogic" on every show so
/// that the enemies can find it.
class Player : public Entity {
public:
    PlayerData* GetPlayerData() const { return m_PlayerData.get(); }

    /// Called by a struck enemy: carries it on the lance.
    void AddPickEnemy(Enemy* enemy);
    int GetPickEnemyCount() const;
    /// Where picked enemies are stacked on the lance.
    engine::Transform* GetWeaponCarryCharacterPoint() const;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;

private:
    void SetDataNode();

    std::shared_ptr<PlayerData> m_PlayerData;
};

}  // namespace tervane
