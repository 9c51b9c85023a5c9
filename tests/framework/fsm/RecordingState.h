#pragma once

#include "framework/fsm/FsmState.h"
#include "framework/fsm/IFsm.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tervane::test {

/// The owner of the test machines: a shared journal of every state callback, in order.
struct Journal {
    std::vector<std::string> entries;
    void Write(std::string entry) { entries.push_back(std::move(entry)); }
};

/// A state that writes "<Letter>.<Callback>" to its owner's journal and can run a test's action
/// inside OnEnter, OnUpdate or OnLeave. Each letter is its own concrete type.
template <char Letter>
class RecordingState : public framework::FsmState<Journal> {
public:
    using Fsm = framework::IFsm<Journal>;
    using Action = std::function<void(RecordingState&, Fsm&)>;

    Action onEnter, onUpdate, onLeave;
    // Set by tests that check when the state object itself is deleted.
    std::shared_ptr<bool> deleted;

    ~RecordingState() override {
        if (deleted) {
            *deleted = true;
        }
    }

    static std::string Name(const char* callback) { return std::string(1, Letter) + "." + callback; }

    // Exposes the protected helper to the tests' actions.
    template <class TState>
    bool Change(Fsm& fsm) {
        return ChangeState<TState>(fsm);
    }

protected:
    void OnInit(Fsm& fsm) override { fsm.Owner()->Write(Name("Init")); }
    void OnEnter(Fsm& fsm) override {
        fsm.Owner()->Write(Name("Enter"));
        if (onEnter) {
            onEnter(*this, fsm);
        }
    }
    void OnUpdate(Fsm& fsm, float, float) override {
        fsm.Owner()->Write(Name("Update"));
        if (onUpdate) {
            onUpdate(*this, fsm);
        }
    }
    void OnLeave(Fsm& fsm, bool isShutdown) override {
        fsm.Owner()->Write(Name(isShutdown ? "Leave(shutdown)" : "Leave"));
        if (onLeave) {
            onLeave(*this, fsm);
        }
    }
    void OnDestroy(Fsm& fsm) override { fsm.Owner()->Write(Name("Destroy")); }
};

using StateA = RecordingState<'A'>;
using StateB = RecordingState<'B'>;
using StateC = RecordingState<'C'>;

/// States A and B (and C if asked), in that order, with pointers kept for the test.
struct TestStates {
    StateA* a = nullptr;
    StateB* b = nullptr;
    StateC* c = nullptr;
    std::vector<std::unique_ptr<framework::FsmState<Journal>>> list;

    explicit TestStates(bool withC = false) {
        auto ownA = std::make_unique<StateA>();
        auto ownB = std::make_unique<StateB>();
        a = ownA.get();
        b = ownB.get();
        list.push_back(std::move(ownA));
        list.push_back(std::move(ownB));
        if (withC) {
            auto ownC = std::make_unique<StateC>();
            c = ownC.get();
            list.push_back(std::move(ownC));
        }
    }
};

}  // namespace tervane::test
