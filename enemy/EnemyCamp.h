#pragma once

#include "enemy/EnemyCampData.h"
#include "entity/Entity.h"
#include "framework/event/EventManager.h"

#include <memory>
#include <vector>

namespace framework {
class GameEventArgs;
}

namespace tervane {

class Enemy;
class EnemyHorseman;
class EnemyInfantry;

/// An enemy camp: spawns its mounted leader and, one time in five, a squad of foot soldiers on its
/// queue points; keeps the squad in formation behind the leader, and when the leader dies sets the
/// survivors free and hides itself. Kills are counted by the enemies themselves.
class EnemyCamp : public Entity {
public:
    static constexpr int32_t HorsemanTypeId = 10002;
    static constexpr int32_t InfantryTypeId = 10003;
    /// A draw below this gives a camp without soldiers.
    static constexpr float NoInfantryChance = 0.8f;
    /// Soldiers are requested this far (at most, per axis) from the camp.
    static constexpr float InfantrySpread = 3.0f;
    static constexpr float HorsemanScale = 1.3f;

    /// The camp's record; null before the first show.
    EnemyCampData* GetCampData() const { return data.get(); }
    /// The leader once its show succeeded; null otherwise.
    EnemyHorseman* GetHorseman() const;
    /// The live squad list (not a copy): later removals show through it.
    std::vector<EnemyInfantry*>& GetInfantryGroup();
    /// Takes `enemy` out of the squad; nothing if it is not there.
    void RemoveInfantryFromGroup(Enemy* enemy);
    /// The leader is there and at least InfantryCount soldiers have joined.
    bool IsResReady() const;
    /// Starts the camp's tree once IsResReady; nothing otherwise.
    void CheckReadyAndDoNext();

    /// Any entity's show succeeded: collects this camp's leader and soldiers.
    void OnShowEntitySuccess(const void* sender, const framework::GameEventArgs& args);
    /// The level started; the camp has nothing to do then.
    void OnGameStart(const void* sender, const framework::GameEventArgs& args);

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;

private:
    void InitField();
    void SubscribeEvent();
    void UnsubscribeEvent();
    void CreateHorseman();
    void CreateInfantry();
    void CheckHorseman(framework::EntityLogic* entity);
    void CheckInfantry(framework::EntityLogic* entity);
    void CheckHorsemanAliveAndDoNext();
    void RefreshPos();
    void Clear();

    std::shared_ptr<EnemyCampData> data;
    framework::SubscriptionId m_ShowSuccessSubscription = 0;
    framework::SubscriptionId m_GameStartSubscription = 0;
};

}  // namespace tervane
