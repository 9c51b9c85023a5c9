/*
 * Checks a manager that creates, finds, updates and destroys state machines by name. Each machine
 * gets a rig whose states write to a journal, so comparing entries shows which callbacks ran and
 * in what order. Hooks placed on the states create or destroy machines from inside an update or a
 * shutdown, the moments when the manager's own loops are most easily disturbed.
 */
#include "engine/core/Object.h"
#include "framework/fsm/FsmManager.h"
#include "tests/support/LogCapture.h"
#include "tests/framework/fsm/RecordingState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using tervane::test::Journal;
using tervane::test::StateA;
using tervane::test::StateB;
using tervane::test::TestStates;
using Entries = std::vector<std::string>;
using Machine = framework::IFsm<Journal>;

// Journal entries of one machine are told apart by giving each machine its own journal. A rig owns
// the journal its machine writes to, so tests declare rigs before the manager: the manager's
// destructor still shuts machines down into them.
struct Rig {
    Journal journal;
    // Create moves the list into the machine, yet tests still set hooks through states.a
    // afterwards, which works only while the machine keeps that state alive.
    TestStates states;
    // Not reset when the machine is destroyed, so after that it may only be compared.
    Machine* fsm = nullptr;

    Machine* Create(framework::FsmManager& manager, const std::string& name,
                    framework::FsmUpdate mode = framework::FsmUpdate::ByManager) {
        fsm = manager.CreateFsm<Journal>(name, &journal, std::move(states.list), mode);
        // Null when the manager refuses the name, in which case there is nothing to start.
        if (fsm) {
            fsm->Start<StateA>();
        }
        // Drops what creation and start wrote, so tests can compare the whole journal with just
        // the calls that follow.
        journal.entries.clear();
        return fsm;
    }
    bool Updated() const {
        // Looking for StateA is enough, because Create starts there and the test using this never
        // changes state.
        return std::find(journal.entries.begin(), journal.entries.end(), "A.Update") != journal.entries.end();
    }
};

TEST(FsmManager, DuplicateNameIsRefusedAndTheFirstMachineKept) {
    Rig first, second;
    framework::FsmManager manager;
    ASSERT_NE(first.Create(manager, "PlayerFsm-1"), nullptr);
    tervane::test::LogCapture log;
    EXPECT_EQ(second.Create(manager, "PlayerFsm-1"), nullptr);
    EXPECT_TRUE(log.Contains("already exists"));
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(manager.GetFsm<Journal>("PlayerFsm-1"), first.fsm);
    EXPECT_EQ(second.journal.entries, Entries{}) << "the refused machine's states were never initialised";
}

TEST(FsmManager, LooksMachinesUpByNameAndOwnerType) {
    Rig rig;
    framework::FsmManager manager;
    rig.Create(manager, "PlayerFsm-1");
    EXPECT_TRUE(manager.HasFsm("PlayerFsm-1"));
    // The untyped lookup needs only the name; the typed one below also requires the owner type to
    // match.
    EXPECT_EQ(manager.GetFsm("PlayerFsm-1"), rig.fsm);
    EXPECT_EQ(manager.GetFsm<engine::Object>("PlayerFsm-1"), nullptr) << "another owner type yields nothing";
    EXPECT_EQ(manager.GetFsm("PlayerFsm-2"), nullptr);
}

TEST(FsmManager, UpdateRunsOnlyTheMachinesItDrives) {
    Rig driven, selfDriven;
    framework::FsmManager manager;
    driven.Create(manager, "Driven");
    selfDriven.Create(manager, "SelfDriven", framework::FsmUpdate::ByOwner);
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(driven.journal.entries, (Entries{"A.Update"}));
    EXPECT_EQ(selfDriven.journal.entries, Entries{});
}

TEST(FsmManager, DestroyShutsTheMachineDownAndDeletesIt) {
    Rig rig;
    framework::FsmManager manager;
    rig.Create(manager, "PlayerFsm-1");
    // Taken while the machine is alive. It reads null after deletion, whereas rig.fsm keeps the
    // old address.
    const engine::Handle<framework::FsmBase> handle(rig.fsm);
    EXPECT_TRUE(manager.DestroyFsm("PlayerFsm-1"));
    // The current state is left first, then both states are destroyed, including B, which was
    // never entered.
    EXPECT_EQ(rig.journal.entries, (Entries{"A.Leave(shutdown)", "A.Destroy", "B.Destroy"}));
    EXPECT_FALSE(manager.HasFsm("PlayerFsm-1"));
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_EQ(handle.Get(), nullptr) << "not busy, so deleted at once";

    tervane::test::LogCapture log;
    EXPECT_FALSE(manager.DestroyFsm("PlayerFsm-1"));
    EXPECT_FALSE(manager.DestroyFsm(rig.fsm)) << "a dangling pointer is only compared, never used";
    EXPECT_EQ(log.Count(), 2u);
}

TEST(FsmManager, DestroyFromInsideItsOwnUpdateIsDeferredUntilTheUpdateReturns) {
    Rig rig;
    framework::FsmManager manager;
    // Shared ownership lets the test read the flag after the state holding the other reference is
    // gone.
    auto deleted = std::make_shared<bool>(false);
    rig.states.a->deleted = deleted;
    rig.Create(manager, "PlayerFsm-1");
    rig.states.a->onUpdate = [&](StateA&, StateA::Fsm& fsm) {
        EXPECT_TRUE(manager.DestroyFsm(&fsm));
        EXPECT_FALSE(*deleted) << "the state running this code is still alive";
        EXPECT_FALSE(fsm.ChangeState<StateB>()) << "a destroyed machine ignores requests";
        rig.journal.Write("A.RestOfUpdate");
    };
    tervane::test::LogCapture log;
    manager.Update(0.1f, 0.1f);
    // "A.RestOfUpdate" comes after "B.Destroy" because shutdown runs inside DestroyFsm, while only
    // the deletion waits for the update to return.
    EXPECT_EQ(rig.journal.entries,
              (Entries{"A.Update", "A.Leave(shutdown)", "A.Destroy", "B.Destroy", "A.RestOfUpdate"}));
    EXPECT_TRUE(*deleted) << "deleted once the update has returned";
    EXPECT_EQ(manager.Count(), 0u);
}

TEST(FsmManager, MachinesMadeOrDestroyedDuringUpdate) {
    Rig creator, victim, late;
    framework::FsmManager manager;
    creator.Create(manager, "Creator");
    victim.Create(manager, "Victim");
    creator.states.a->onUpdate = [&](StateA&, StateA::Fsm&) {
        // True only on the first update, so the second neither creates "Late" nor destroys
        // "Victim" again.
        if (!late.fsm) {
            late.Create(manager, "Late");
            manager.DestroyFsm("Victim");
        }
    };
    manager.Update(0.1f, 0.1f);
    // Creator was made first and its hook removes Victim in the same pass, before Victim is
    // reached.
    EXPECT_FALSE(victim.Updated()) << "destroyed before its turn, so not updated";
    EXPECT_FALSE(late.Updated()) << "made during the update, so first updated next frame";
    manager.Update(0.1f, 0.1f);
    EXPECT_TRUE(late.Updated());
    // Three machines were made and one destroyed, leaving Creator and Late.
    EXPECT_EQ(manager.Count(), 2u);
}

TEST(FsmManager, ShuttingDownTheManagerShutsDownEveryMachine) {
    Rig first, second;
    {
        framework::FsmManager manager;
        first.Create(manager, "First");
        second.Create(manager, "Second");
        // Destroying a machine from another's shutdown must not disturb the sweep.
        first.states.a->onLeave = [&](StateA&, StateA::Fsm&) { manager.DestroyFsm("Second"); };
    }
    EXPECT_EQ(first.journal.entries.front(), "A.Leave(shutdown)");
    // The exact list also shows that Second is shut down once, although both the hook and the
    // manager's destructor would get to it.
    EXPECT_EQ(second.journal.entries, (Entries{"A.Leave(shutdown)", "A.Destroy", "B.Destroy"}));
}

}  // namespace
