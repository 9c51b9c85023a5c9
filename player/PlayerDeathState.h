#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// The rider has fallen: no more motion.
class PlayerDeathState final : public PlayerBaseState {
public:
protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
};

}  // namespace tervane
