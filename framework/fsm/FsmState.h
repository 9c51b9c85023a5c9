#pragma once

#include "framework/fsm/IFsm.h"

#include <typeindex>

namespace framework {

template <class TOwner>
class Fsm;

/// One state of a machine whose owner is a TOwner. A state object belongs to exactly one machine,
/// which calls these in this order: OnInit once at creation; then OnEnter, OnUpdate each frame and
/// OnLeave for every stay; finally OnDestroy once when the machine is destroyed. Overrides may call
/// the base versions, which do nothing.
template <class TOwner>
class FsmState {
public:
    FsmState() = default;
    virtual ~FsmState() = default;
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;

protected:
    /// Once, when the machine is created, for every state in registration order.
    virtual void OnInit(IFsm<TOwner>& /*fsm*/) {}
    /// When the state becomes current.
    virtual void OnEnter(IFsm<TOwner>& /*fsm*/) {}
    /// Once per frame while current; elapsed is game time (scaled), realElapsed wall-clock, in seconds.
    virtual void OnUpdate(IFsm<TOwner>& /*fsm*/, float /*elapsedSeconds*/, float /*realElapsedSeconds*/) {}
    /// When the state stops being current; isShutdown is true when the machine is being destroyed.
    virtual void OnLeave(IFsm<TOwner>& /*fsm*/, bool /*isShutdown*/) {}
    /// Once, when the machine is destroyed, for every state in registration order.
    virtual void OnDestroy(IFsm<TOwner>& /*fsm*/) {}

    /// Changes the machine to TState at once; the caller's code continues afterwards.
    template <class TState>
    bool ChangeState(IFsm<TOwner>& fsm) {
        return fsm.template ChangeState<TState>();
    }
    /// Changes the machine to the state of that concrete type at once.
    bool ChangeState(IFsm<TOwner>& fsm, std::type_index type) { return fsm.ChangeState(type); }

private:
    friend class Fsm<TOwner>;
};

}  // namespace framework
