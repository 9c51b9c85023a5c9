#pragma once

#include "framework/fsm/FsmState.h"

namespace tervane {

class Player;

/// Base of the rider's seven states: knows the rider, and runs the common checks (success, then
/// death) at the start of every update, before the state's own checks.
class PlayerBaseState : public framework::FsmState<Player> {
public:
    /// The rider; null until the machine initialised the state.
    Player* Owner() const { return owner; }

protected:
    void OnInit(framework::IFsm<Player>& fsm) override;
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
    void OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) override;
    void OnDestroy(framework::IFsm<Player>& fsm) override;
    /// A `Death` request changes to the death state; true if it did.
    virtual bool CheckDeath(framework::IFsm<Player>& fsm);
    /// A `Success` request changes to the success state; true if it did.
    virtual bool CheckSuccess(framework::IFsm<Player>& fsm);

    /// The rider's steering factors, both at once.
    void SetMoveAndRotate(float value) const;

private:
    void SetOwner(framework::IFsm<Player>& fsm) { owner = fsm.Owner(); }

    Player* owner = nullptr;
};

}  // namespace tervane
