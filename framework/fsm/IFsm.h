#pragma once

#include "framework/fsm/FsmBase.h"

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace framework {

template <class TOwner>
class FsmState;

/// A state machine as its states and owner see it. States are identified by their concrete type.
template <class TOwner>
class IFsm : public FsmBase {
public:
    using FsmBase::FsmBase;

    /// The object the machine works for; it must outlive the machine.
    virtual TOwner* Owner() const = 0;
    /// The current state, or null when not running.
    virtual FsmState<TOwner>* GetCurrentState() const = 0;
    /// The state of exactly that concrete type, or null.
    virtual FsmState<TOwner>* GetState(std::type_index type) const = 0;
    /// Enters the given state; false (logged) if already running, destroyed, or there is no such state.
    virtual bool Start(std::type_index type) = 0;
    /// Leaves the current state (OnLeave(false)) and enters the given one (OnEnter) before returning;
    /// asking for the current state leaves and re-enters it. False (logged) if not running or no
    /// such state, and while a state is leaving.
    virtual bool ChangeState(std::type_index type) = 0;

    /// Typed forms of the calls above; TState is the concrete state type.
    template <class TState>
    bool Start() {
        static_assert(std::is_base_of_v<FsmState<TOwner>, TState>, "TState must be a state of this owner");
        return Start(std::type_index(typeid(TState)));
    }
    template <class TState>
    bool ChangeState() {
        static_assert(std::is_base_of_v<FsmState<TOwner>, TState>, "TState must be a state of this owner");
        return ChangeState(std::type_index(typeid(TState)));
    }
    template <class TState>
    TState* GetState() const {
        static_assert(std::is_base_of_v<FsmState<TOwner>, TState>, "TState must be a state of this owner");
        return static_cast<TState*>(GetState(std::type_index(typeid(TState))));
    }
    template <class TState>
    bool HasState() const {
        return GetState<TState>() != nullptr;
    }
};

}  // namespace framework
