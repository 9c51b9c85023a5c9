/*
 * Holds the rider still and hands over to idle on the first update that finds `IsResReady` true.
 * Unlike idle or run, it records no target or current state on the player.
 */
#include "player/PlayerNullState.h"

#include "player/Player.h"
#include "player/PlayerDashState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerRunState.h"

namespace tervane {

void PlayerNullState::OnEnter(framework::IFsm<Player>& fsm) {
    PlayerBaseState::OnEnter(fsm);
    SetMoveAndRotate(0.0f);
}

void PlayerNullState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) {
    PlayerBaseState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    (void)elapsedSeconds;
    if (Owner()->IsResReady()) {
        ChangeState<PlayerIdleState>(fsm);
    }
}

}  // namespace tervane
