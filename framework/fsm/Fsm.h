#pragma once

#include "framework/fsm/FsmState.h"
#include "framework/fsm/IFsm.h"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

namespace framework {

/// A finite-state machine owning its states. A change of state takes effect inside the call
/// that asks for it, so a state's OnUpdate can change state and then carry on with its own work.
/// Usually made through FsmManager::CreateFsm; a machine made directly with Create is updated and
/// destroyed by its maker (destruction shuts it down if nobody did).
template <class TOwner>
class Fsm final : public IFsm<TOwner> {
public:
    using StateList = std::vector<std::unique_ptr<FsmState<TOwner>>>;

    /// A machine running none of its states yet; every state gets OnInit, in order. Null (logged)
    /// without an owner, without states, with a null state or with two states of one concrete type.
    static std::unique_ptr<Fsm> Create(std::string name, TOwner* owner, StateList states) {
        if (!owner) {
            spdlog::error("Fsm \"{}\": no owner; machine not created", name);
            return nullptr;
        }
        if (states.empty()) {
            spdlog::error("Fsm \"{}\": no states; machine not created", name);
            return nullptr;
        }
        std::unordered_set<std::type_index> seen;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (!states[i]) {
                spdlog::error("Fsm \"{}\": state {} is null; machine not created", name, i);
                return nullptr;
            }
            if (!seen.insert(std::type_index(typeid(*states[i]))).second) {
                spdlog::error("Fsm \"{}\": two states of type {}; machine not created", name,
                              typeid(*states[i]).name());
                return nullptr;
            }
        }
        std::unique_ptr<Fsm> fsm(new Fsm(std::move(name), owner, std::move(states)));
        typename FsmBase::BusyScope busy(*fsm);
        for (auto& state : fsm->m_States) {
            state->OnInit(*fsm);
        }
        return fsm;
    }

    ~Fsm() override {
        if (!this->IsDestroyed()) {
            Shutdown();
        }
    }

    std::type_index OwnerType() const override { return std::type_index(typeid(TOwner)); }
    std::size_t StateCount() const override { return m_States.size(); }
    bool IsRunning() const override { return m_Current != nullptr; }
    float CurrentStateTime() const override { return m_Current ? m_CurrentStateTime : 0.0f; }

    TOwner* Owner() const override { return m_Owner; }
    FsmState<TOwner>* GetCurrentState() const override { return m_Current; }

    FsmState<TOwner>* GetState(std::type_index type) const override {
        for (const auto& state : m_States) {
            if (std::type_index(typeid(*state)) == type) {
                return state.get();
            }
        }
        return nullptr;
    }

    using IFsm<TOwner>::Start;
    using IFsm<TOwner>::ChangeState;
    using IFsm<TOwner>::GetState;

    bool Start(std::type_index type) override {
        if (this->IsDestroyed()) {
            spdlog::error("Fsm \"{}\": start of a destroyed machine ignored", this->Name());
            return false;
        }
        if (m_Current) {
            spdlog::error("Fsm \"{}\": already running; start ignored", this->Name());
            return false;
        }
        FsmState<TOwner>* state = GetState(type);
        if (!state) {
            spdlog::error("Fsm \"{}\": no state {} to start in", this->Name(), type.name());
            return false;
        }
        Enter(*state);
        return true;
    }

    bool ChangeState(std::type_index type) override {
        if (this->IsDestroyed()) {
            spdlog::warn("Fsm \"{}\": change of state after destruction ignored", this->Name());
            return false;
        }
        if (!m_Current) {
            spdlog::error("Fsm \"{}\": not running; change to {} ignored", this->Name(), type.name());
            return false;
        }
        if (m_Leaving) {
            // The machine is between two states; a change now would enter a state that the
            // outer change then leaves without it ever having run.
            spdlog::error("Fsm \"{}\": change to {} from inside OnLeave ignored", this->Name(), type.name());
            return false;
        }
        FsmState<TOwner>* next = GetState(type);
        if (!next) {
            spdlog::error("Fsm \"{}\": no state {} to change to", this->Name(), type.name());
            return false;
        }
        typename FsmBase::BusyScope busy(*this);
        Leave(false);
        if (this->IsDestroyed()) {
            // The leaving state destroyed its own machine; there is nothing left to enter.
            return false;
        }
        Enter(*next);
        return true;
    }

    void Update(float elapsedSeconds, float realElapsedSeconds) override {
        if (!m_Current || this->IsDestroyed()) {
            return;
        }
        typename FsmBase::BusyScope busy(*this);
        m_CurrentStateTime += elapsedSeconds;
        m_Current->OnUpdate(*this, elapsedSeconds, realElapsedSeconds);
    }

    void Shutdown() override {
        if (this->IsDestroyed()) {
            return;
        }
        typename FsmBase::BusyScope busy(*this);
        // Marked first so that whatever the callbacks ask of the machine is ignored.
        this->MarkDestroyed();
        // A state that destroys the machine from its own OnLeave is already leaving.
        if (m_Current && !m_Leaving) {
            Leave(true);
        }
        m_Current = nullptr;
        for (auto& state : m_States) {
            state->OnDestroy(*this);
        }
        this->ClearData();
    }

private:
    Fsm(std::string name, TOwner* owner, StateList states)
        : IFsm<TOwner>(std::move(name)), m_Owner(owner), m_States(std::move(states)) {}

    void Enter(FsmState<TOwner>& state) {
        typename FsmBase::BusyScope busy(*this);
        m_Current = &state;
        m_CurrentStateTime = 0.0f;
        state.OnEnter(*this);
    }

    void Leave(bool isShutdown) {
        FsmState<TOwner>* leaving = m_Current;
        m_Leaving = true;
        leaving->OnLeave(*this, isShutdown);
        m_Leaving = false;
        m_Current = nullptr;
    }

    TOwner* m_Owner = nullptr;
    StateList m_States;
    FsmState<TOwner>* m_Current = nullptr;
    float m_CurrentStateTime = 0.0f;
    bool m_Leaving = false;
};

}  // namespace framework
