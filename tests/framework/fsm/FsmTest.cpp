/*
 * Drives a state machine through creation, start, state changes, updates and shutdown, and checks
 * what happened by comparing a journal of callbacks with the expected list. The journal is the
 * machine's owner, and each recording state writes its letter and callback name there before
 * running the action a test may have planted in it. Ownership of the states moves into the machine
 * at creation, so the tests keep raw pointers for comparing and for planting actions. Refused
 * requests are checked by their return value and, in some tests, by captured log lines.
 */
#include "framework/core/Variable.h"
#include "framework/fsm/Fsm.h"
#include "tests/support/LogCapture.h"
#include "tests/framework/fsm/RecordingState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tervane::test::Journal;
using tervane::test::StateA;
using tervane::test::StateB;
using tervane::test::StateC;
using tervane::test::TestStates;
using Entries = std::vector<std::string>;
using Machine = framework::Fsm<Journal>;

class FsmTest : public ::testing::Test {
protected:
    // Moves the three states into the machine and starts A, then empties the journal so that a
    // test sees only what it causes itself. Without the clear, each expected list would begin with
    // three Init entries and A.Enter.
    void SetUp() override {
        m_Fsm = Machine::Create("Test", &m_Journal, std::move(m_States.list));
        ASSERT_NE(m_Fsm, nullptr);
        ASSERT_TRUE(m_Fsm->Start<StateA>());
        m_Journal.entries.clear();
    }

    // Declared before the machine so that it is destroyed after it. Deleting a running machine
    // still writes Leave and Destroy entries here through the owner pointer.
    Journal m_Journal;
    TestStates m_States{true};
    std::unique_ptr<Machine> m_Fsm;
};

TEST(Fsm, CreationInitialisesEveryStateAndStartEntersOne) {
    Journal journal;
    TestStates states;
    auto fsm = Machine::Create("Test", &journal, std::move(states.list));
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(journal.entries, (Entries{"A.Init", "B.Init"}));
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->GetState<StateB>(), states.b);
    EXPECT_FALSE(fsm->HasState<StateC>());

    EXPECT_TRUE(fsm->Start<StateB>());
    EXPECT_EQ(fsm->GetCurrentState(), states.b);
    EXPECT_EQ(journal.entries.back(), "B.Enter");
}

TEST(Fsm, CreationRefusesBadStateLists) {
    struct Case {
        const char* what;
        bool withOwner;
        int nullAt;      // index of a null state in the list, or -1
        bool duplicate;  // add a second StateA
        bool empty;      // no states at all
    };
    const Case cases[] = {
        {"no owner", false, -1, false, false},       // states would have nobody to act on
        {"null state", true, 1, false, false},       // a hole in the list
        {"two of one type", true, -1, true, false},  // states are looked up by type, so one would be lost
        {"no states", true, -1, false, true},        // nothing to start in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        TestStates states;
        // Index 1 is B's place, so a valid A still stands before the hole. If states were
        // initialised while the list was being checked, A.Init would show up in the journal.
        if (c.nullAt >= 0) {
            states.list[c.nullAt].reset();
        }
        if (c.duplicate) {
            states.list.push_back(std::make_unique<StateA>());
        }
        if (c.empty) {
            states.list.clear();
        }
        tervane::test::LogCapture log;
        auto fsm = Machine::Create("Bad", c.withOwner ? &journal : nullptr, std::move(states.list));
        EXPECT_EQ(fsm, nullptr);
        EXPECT_TRUE(log.Contains("not created"));
        EXPECT_TRUE(journal.entries.empty()) << "no state is initialised by a refused machine";
    }
}

TEST_F(FsmTest, ChangeLeavesThenEntersAndRestartsTheStateTime) {
    // The two times differ on purpose, so that reading the wrong one would give 1.0 instead of
    // 0.25.
    m_Fsm->Update(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(m_Fsm->CurrentStateTime(), 0.25f) << "state time is game time, not real time";
    EXPECT_TRUE(m_Fsm->ChangeState<StateB>());
    EXPECT_EQ(m_Journal.entries, (Entries{"A.Update", "A.Leave", "B.Enter"}));
    EXPECT_EQ(m_Fsm->GetCurrentState(), m_States.b);
    EXPECT_FLOAT_EQ(m_Fsm->CurrentStateTime(), 0.0f);
}

TEST_F(FsmTest, ChangingToTheCurrentStateLeavesAndReentersIt) {
    m_Fsm->Update(0.5f, 0.5f);
    EXPECT_TRUE(m_Fsm->ChangeState<StateA>());
    EXPECT_EQ(m_Journal.entries, (Entries{"A.Update", "A.Leave", "A.Enter"}));
    EXPECT_FLOAT_EQ(m_Fsm->CurrentStateTime(), 0.0f);
}

TEST_F(FsmTest, ChangeInsideUpdateTakesEffectAtOnceAndTheUpdateCarriesOn) {
    m_States.a->onUpdate = [&](StateA& self, StateA::Fsm& fsm) {
        EXPECT_TRUE(self.Change<StateB>(fsm));
        EXPECT_EQ(fsm.GetCurrentState(), m_States.b) << "already changed when the helper returns";
        m_Journal.Write("A.RestOfUpdate");
    };
    m_Fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal.entries, (Entries{"A.Update", "A.Leave", "B.Enter", "A.RestOfUpdate"}));
    // The change in mid-update set the clock to zero, and the 0.1 of this frame is not added to B
    // afterwards.
    EXPECT_FLOAT_EQ(m_Fsm->CurrentStateTime(), 0.0f) << "the frame's time was the old state's";

    m_Fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal.entries.back(), "B.Update") << "the new state first updates on the next frame";
}

TEST_F(FsmTest, ChangeInsideEnterChainsToTheNextState) {
    // B.Enter is written before this action runs, so the nested change appears after it. When the
    // outer ChangeState returns, the machine is already in C.
    m_States.b->onEnter = [](StateB& self, StateB::Fsm& fsm) { self.Change<StateC>(fsm); };
    m_Fsm->ChangeState<StateB>();
    EXPECT_EQ(m_Journal.entries, (Entries{"A.Leave", "B.Enter", "B.Leave", "C.Enter"}));
    EXPECT_EQ(m_Fsm->GetCurrentState(), m_States.c);
}

TEST_F(FsmTest, RefusedRequestsLeaveTheMachineAsItWas) {
    tervane::test::LogCapture log;
    EXPECT_FALSE(m_Fsm->Start<StateB>()) << "already running";

    // The refused inner request does not cancel the outer change, which still ends in B.
    m_States.a->onLeave = [](StateA& self, StateA::Fsm& fsm) {
        EXPECT_FALSE(self.Change<StateC>(fsm)) << "no change while a state is leaving";
    };
    EXPECT_TRUE(m_Fsm->ChangeState<StateB>());
    EXPECT_EQ(m_Fsm->GetCurrentState(), m_States.b);

    // A valid state type that was not in the list given to Create, so the lookup by type finds
    // nothing.
    struct Unregistered : framework::FsmState<Journal> {};
    EXPECT_FALSE(m_Fsm->ChangeState<Unregistered>());
    EXPECT_EQ(m_Fsm->GetCurrentState(), m_States.b);
    // One line for each refusal: the second Start, the change requested from OnLeave, and the
    // unregistered type. The successful change to B logs nothing.
    EXPECT_EQ(log.Count(), 3u);
}

TEST_F(FsmTest, ShutdownLeavesWithTheFlagThenDestroysEveryState) {
    m_Fsm->SetData("Speed", framework::Variable::Float(2.0f));
    m_Fsm->Shutdown();
    // Only the current state is left, while B and C, which were never entered, are just destroyed
    // in list order.
    EXPECT_EQ(m_Journal.entries, (Entries{"A.Leave(shutdown)", "A.Destroy", "B.Destroy", "C.Destroy"}));
    EXPECT_FALSE(m_Fsm->IsRunning());
    EXPECT_TRUE(m_Fsm->IsDestroyed());
    EXPECT_FALSE(m_Fsm->HasData("Speed"));

    tervane::test::LogCapture log;
    EXPECT_FALSE(m_Fsm->ChangeState<StateB>());
    m_Fsm->Update(1.0f, 1.0f);
    m_Fsm.reset();
    EXPECT_EQ(m_Journal.entries.size(), 4u) << "a shut-down machine does nothing more, not even when deleted";
}

TEST(Fsm, DeletingARunningMachineShutsItDown) {
    Journal journal;
    TestStates states;
    auto fsm = Machine::Create("Test", &journal, std::move(states.list));
    fsm->Start<StateA>();
    fsm.reset();
    // The journal is not cleared here, so the list shows a whole life from Init to Destroy.
    EXPECT_EQ(journal.entries,
              (Entries{"A.Init", "B.Init", "A.Enter", "A.Leave(shutdown)", "A.Destroy", "B.Destroy"}));
}

TEST_F(FsmTest, DataIsSharedByTheStatesAcrossChanges) {
    m_Fsm->SetData("Count", framework::Variable::Int32(3));
    m_Fsm->ChangeState<StateB>();
    EXPECT_EQ(m_Fsm->GetData("Count").GetInt(), 3);
    EXPECT_TRUE(m_Fsm->RemoveData("Count"));
    EXPECT_FALSE(m_Fsm->RemoveData("Count"));
    EXPECT_TRUE(m_Fsm->GetData("Count").Empty());
}

}  // namespace
