/*
 * Runs one timed dash: entry consumes the request and starts the motion, and leaving stops it.
 */
#include "player/PlayerDashState.h"

#include "flow/Constant.h"
#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerDashState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    // The request must be cleared here, or the next update would see it again and restart the
    // dash.
    Owner()->SetTargetState(ActorState::None);
    Owner()->SetCurrentFsmState(ActorState::Dash);
    Owner()->Dash();
    SetMoveAndRotate(0.0f);
    curSeconds = 0.0f;
}

void PlayerDashState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    curSeconds += elapsedSeconds;
    // Reaching the limit exactly already ends the dash, unlike the attack's strict comparison.
    if (curSeconds >= Constant::Time::DashSeconds) {
        ChangeState<PlayerIdleState>(fsm);
    }
    if (Owner()->IsTargetState(ActorState::Dash)) {
        ChangeState<PlayerDashState>(fsm);
    }
}

void PlayerDashState::OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) {
    Owner()->DashEnd();
    PlayerBaseState::OnLeave(fsm, isShutdown);
}

}  // namespace tervane
