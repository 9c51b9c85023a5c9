/*
 * Runs the rider's attack from entry to exit. Entering uses up the pending request, starts the
 * attack on the rider and resets the clock; updates advance that clock after the shared checks,
 * and leaving ends the attack whichever way it was cut short.
 */
#include "player/PlayerAttackState.h"

#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerAttackState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    Owner()->SetTargetState(ActorState::None);
    Owner()->SetCurrentFsmState(ActorState::Attack);
    Owner()->Attack();
    SetMoveAndRotate(0.7f);
    curSeconds = 0.0f;
}

void PlayerAttackState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds,
                                 float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    curSeconds += elapsedSeconds;
    if (Owner()->IsTargetState(ActorState::Dash)) {
        ChangeState<PlayerDashState>(fsm);
    }
    // The comparison is strict: with a limit of 0.7 and frames of 0.25 s, the clock reads 0.25,
    // 0.5 and 0.75, so the third update leaves.
    if (curSeconds > maxSeconds) {
        ChangeState<PlayerIdleState>(fsm);
    }
}

void PlayerAttackState::OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) {
    Owner()->AttackEnd();
    PlayerBaseState::OnLeave(fsm, isShutdown);
}

}  // namespace tervane
