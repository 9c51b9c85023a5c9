/*
 * Lets the rider move and turn at full factor until the player's target state becomes Idle or
 * Dash. Entry and exit form a pair: `Run` on the way in, `RunEnd` on the way out.
 */
#include "player/PlayerRunState.h"

#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerRunState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    // Replaces any older request, which the update would otherwise act on.
    Owner()->SetTargetState(ActorState::Run);
    Owner()->SetCurrentFsmState(ActorState::Run);
    Owner()->Run();
    SetMoveAndRotate(1.0f);
}

void PlayerRunState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    (void)elapsedSeconds;
    if (Owner()->IsTargetState(ActorState::Idle)) {
        ChangeState<PlayerIdleState>(fsm);
    }
    if (Owner()->IsTargetState(ActorState::Dash)) {
        ChangeState<PlayerDashState>(fsm);
    }
}

void PlayerRunState::OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) {
    // Runs whatever `isShutdown` says, and before the base class's own leave step.
    Owner()->RunEnd();
    PlayerBaseState::OnLeave(fsm, isShutdown);
}

}  // namespace tervane
