#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// The level is won: the rider stops and stands.
class PlayerSuccessState final : public PlayerBaseState {
public:
protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
};

}  // namespace tervane
