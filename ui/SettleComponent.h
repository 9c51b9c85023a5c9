#pragma once

#include "engine/sequence/Routine.h"
#include "framework/component/GameFrameworkComponent.h"
#include "framework/event/EventManager.h"

namespace framework {
class GameEventArgs;
}

namespace tervane {

/// Decides when a level's result screen opens, and that no level is settled twice.
class SettleComponent final : public framework::GameFrameworkComponent {
public:
    /// Clears the flags (each time the game returns between levels).
    void Init();
    void SetIsSuccess() { isSuccess = true; }
    /// Starts the settlement once: the success screen 1 s later, or the failure screen 0.1 s later.
    void PlaySettle();
    /// Shows the failure screen without the once-only guard.
    void PlaySettleForceFailed();
    /// Leaves the level for the menu without advancing it.
    void Restart();
    bool IsGaming() const { return isGaming; }
    bool IsSettling() const { return isSettling; }
    bool IsSuccess() const { return isSuccess; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStart(const void* sender, const framework::GameEventArgs& args);
    engine::Routine SuccessIE();
    engine::Routine FailedIE();

    bool isGaming = false;
    bool isSettling = false;
    bool isSuccess = false;
    framework::SubscriptionId m_GameStartSubscription = 0;
};

}  // namespace tervane
