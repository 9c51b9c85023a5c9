#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// Waits, motionless, until both animation drivers have their models.
class PlayerNullState final : public PlayerBaseState {
public:
protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
};

}  // namespace tervane
