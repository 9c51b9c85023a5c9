#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// Running and turning with the joystick.
class PlayerRunState final : public PlayerBaseState {
public:
protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
    void OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) override;
};

}  // namespace tervane
