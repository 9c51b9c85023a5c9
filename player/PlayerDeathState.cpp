/*
 * Brings the rider to rest for good: entering records Death as both requested and current state
 * and passes a factor of 0 for moving and turning, and the update contains no transition out.
 */
#include "player/PlayerDeathState.h"

#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerDeathState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    Owner()->SetTargetState(ActorState::Death);
    Owner()->SetCurrentFsmState(ActorState::Death);
    SetMoveAndRotate(0.0f);
}

void PlayerDeathState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds,
                                float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    (void)elapsedSeconds;
    (void)fsm;
}

}  // namespace tervane
