#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// The 0.7 s dash; a new request re-enters it for a fresh, re-aimed dash.
class PlayerDashState final : public PlayerBaseState {
public:
protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
    void OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) override;

private:
    float curSeconds = 0.0f;
};

}  // namespace tervane
