/*
 * Stops the rider after a win: entry records Success as both requested and current state and
 * passes 0 for moving and turning, while the update adds no transition, so the state holds.
 */
#include "player/PlayerSuccessState.h"

#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerSuccessState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    Owner()->SetTargetState(ActorState::Success);
    Owner()->SetCurrentFsmState(ActorState::Success);
    SetMoveAndRotate(0.0f);
}

void PlayerSuccessState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds,
                                  float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    (void)elapsedSeconds;
    (void)fsm;
}

}  // namespace tervane
