/*
 * Keeps the rider standing, counts game time since entry to decide when carried enemies are thrown
 * off, and leaves when the player's target state becomes Run or Dash.
 */
#include "player/PlayerIdleState.h"

#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerIdleState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    Owner()->SetTargetState(ActorState::Idle);
    Owner()->SetCurrentFsmState(ActorState::Idle);
    Owner()->Idle();
    SetMoveAndRotate(0.0f);
    // The same state object serves every visit, so the count must restart here.
    curSeconds = 0.0f;
}

void PlayerIdleState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    curSeconds += elapsedSeconds;
    // The count is not reset after a throw, so `ThrowOff` is called on each further update while
    // at least one enemy is still counted.
    if (curSeconds > ThrowOffSeconds && Owner()->GetPickEnemyCount() >= 1) {
        Owner()->ThrowOff();
    }
    if (Owner()->IsTargetState(ActorState::Run)) {
        ChangeState<PlayerRunState>(fsm);
    }
    if (Owner()->IsTargetState(ActorState::Dash)) {
        ChangeState<PlayerDashState>(fsm);
    }
}

}  // namespace tervane
