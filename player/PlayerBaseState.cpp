/*
 * Gives the rider's states their shared lifecycle: it stores the rider once at initialisation and
 * looks for an ending request on every update. States pass each call on to this base and reach the
 * rider through the stored pointer.
 */
#include "player/PlayerBaseState.h"

#include "player/Player.h"
#include "player/PlayerDeathState.h"
#include "player/PlayerSuccessState.h"

namespace tervane {

void PlayerBaseState::OnInit(framework::IFsm<Player>& fsm) {
    FsmState::OnInit(fsm);
    // The checks and the steering setter use the pointer without a null test, so it must be set
    // before any state is entered or updated.
    SetOwner(fsm);
}

void PlayerBaseState::OnEnter(framework::IFsm<Player>& fsm) {
    FsmState::OnEnter(fsm);
}

void PlayerBaseState::OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) {
    FsmState::OnUpdate(fsm, elapsedSeconds, realElapsedSeconds);
    // Success wins over death: the death check runs only when no success was requested, so one
    // pass requests at most one change.
    if (!CheckSuccess(fsm)) {
        CheckDeath(fsm);
    }
}

void PlayerBaseState::OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) {
    FsmState::OnLeave(fsm, isShutdown);
}

void PlayerBaseState::OnDestroy(framework::IFsm<Player>& fsm) {
    FsmState::OnDestroy(fsm);
}

bool PlayerBaseState::CheckDeath(framework::IFsm<Player>& fsm) {
    if (!owner->IsTargetState(ActorState::Death)) {
        return false;
    }
    ChangeState<PlayerDeathState>(fsm);
    return true;
}

bool PlayerBaseState::CheckSuccess(framework::IFsm<Player>& fsm) {
    if (!owner->IsTargetState(ActorState::Success)) {
        return false;
    }
    ChangeState<PlayerSuccessState>(fsm);
    return true;
}

void PlayerBaseState::SetMoveAndRotate(float value) const {
    owner->SetMoveParam(value);
    owner->SetRotateParam(value);
}

}  // namespace tervane
