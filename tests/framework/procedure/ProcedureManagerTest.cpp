/*
 * Checks that the procedure manager runs its procedures as a state machine held by the general
 * state-machine manager, yet updated on its own. The test procedures write their callbacks to one
 * journal, and the tests compare it after starting, changing, updating and shutting down.
 * Initialize hands the procedures over and must come before StartProcedure. The last tests cover
 * awkward orders: a shutdown from inside a running update, and deleting either manager before the
 * other.
 */
#include "framework/core/Variable.h"
#include "framework/fsm/FsmManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using framework::ProcedureBase;
using framework::ProcedureOwner;
using framework::Variable;
using Entries = std::vector<std::string>;

// A procedure writing "<Name>.<Callback>" to a journal shared by the test, with an optional action
// run inside its OnUpdate.
template <char Name>
class TestProcedure : public ProcedureBase {
public:
    // Keeps a reference, not a copy, so the journal has to outlive the procedure, including its
    // OnDestroy.
    explicit TestProcedure(Entries& journal) : m_Journal(journal) {}
    std::function<void(TestProcedure&, ProcedureOwner&)> onUpdate;

    // Lets an action, which is not a member of the class, request a change through the inherited
    // ChangeState.
    template <class T>
    void Change(ProcedureOwner& fsm) {
        ChangeState<T>(fsm);
    }

protected:
    void OnInit(ProcedureOwner&) override { Write("Init"); }
    void OnEnter(ProcedureOwner&) override { Write("Enter"); }
    // Writes its entry before running the action, so whatever the action causes appears after
    // Update in the journal.
    void OnUpdate(ProcedureOwner& fsm, float, float) override {
        Write("Update");
        if (onUpdate) {
            onUpdate(*this, fsm);
        }
    }
    void OnLeave(ProcedureOwner&, bool isShutdown) override {
        Write(isShutdown ? "Leave(shutdown)" : "Leave");
    }
    void OnDestroy(ProcedureOwner&) override { Write("Destroy"); }

private:
    void Write(const char* callback) { m_Journal.push_back(std::string(1, Name) + "." + callback); }
    Entries& m_Journal;
};

using Launch = TestProcedure<'L'>;
using Splash = TestProcedure<'S'>;

class ProcedureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointers are taken before ownership moves on, and they are used only for
        // comparing and for planting actions. The order of the list, Launch then Splash, is the
        // order of the Init and Destroy entries expected below.
        auto launch = std::make_unique<Launch>(m_Journal);
        auto splash = std::make_unique<Splash>(m_Journal);
        m_Launch = launch.get();
        m_Splash = splash.get();
        std::vector<std::unique_ptr<ProcedureBase>> procedures;
        procedures.push_back(std::move(launch));
        procedures.push_back(std::move(splash));
        ASSERT_TRUE(m_Procedures->Initialize(*m_Fsms, std::move(procedures)));
    }

    // First, so that it outlives the procedures writing to it.
    Entries m_Journal;
    // Heap-held so that a test can choose which manager goes first.
    std::unique_ptr<framework::FsmManager> m_Fsms = std::make_unique<framework::FsmManager>();
    // Declared after the state-machine manager, so by default this one is destroyed first.
    std::unique_ptr<framework::ProcedureManager> m_Procedures =
        std::make_unique<framework::ProcedureManager>();
    Launch* m_Launch = nullptr;
    Splash* m_Splash = nullptr;
};

TEST_F(ProcedureManagerTest, InitialiseThenStart) {
    EXPECT_EQ(m_Journal, (Entries{"L.Init", "S.Init"}));
    // Initialised but not started, the manager has no current procedure.
    EXPECT_EQ(m_Procedures->CurrentProcedure(), nullptr);
    EXPECT_EQ(m_Procedures->GetProcedure<Splash>(), m_Splash);
    // Another letter makes another type, and this one was never registered.
    EXPECT_FALSE(m_Procedures->HasProcedure<TestProcedure<'X'>>());

    EXPECT_TRUE(m_Procedures->StartProcedure<Launch>());
    EXPECT_EQ(m_Procedures->CurrentProcedure(), m_Launch);
    EXPECT_EQ(m_Journal.back(), "L.Enter");
    EXPECT_TRUE(m_Fsms->HasFsm(framework::ProcedureManager::FsmName));

    tervane::test::LogCapture log;
    EXPECT_FALSE(m_Procedures->Initialize(*m_Fsms, {})) << "a second machine is refused";
}

TEST_F(ProcedureManagerTest, RunsAtItsOwnPlaceInTheFrame) {
    m_Procedures->StartProcedure<Launch>();
    m_Journal.clear();
    m_Fsms->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal, Entries{}) << "the state-machine update does not run the procedure";
    m_Procedures->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal, (Entries{"L.Update"}));
    // The time is 0.1 and not 0.2, which confirms that the first update, made through the
    // state-machine manager, did not count either.
    EXPECT_FLOAT_EQ(m_Procedures->CurrentProcedureTime(), 0.1f);
}

TEST_F(ProcedureManagerTest, ChangeInsideUpdateAndVariablesCarriedAcross) {
    // The variables are set on the machine, not on the procedure, so they are still there once
    // Splash has taken over.
    m_Launch->onUpdate = [](Launch& self, ProcedureOwner& fsm) {
        fsm.SetData("NextSceneId", Variable::Int32(2));
        fsm.SetData("GameMode", Variable::Byte(1));
        self.Change<Splash>(fsm);
    };
    m_Procedures->StartProcedure<Launch>();
    m_Journal.clear();

    m_Procedures->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal, (Entries{"L.Update", "L.Leave", "S.Enter"})) << "entered in the same call";
    EXPECT_EQ(m_Procedures->CurrentProcedure(), m_Splash);
    EXPECT_EQ(m_Procedures->GetData("NextSceneId").GetInt(), 2);
    EXPECT_EQ(m_Procedures->GetData("GameMode").GetByte(), 1);

    m_Procedures->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal.back(), "S.Update") << "first updated on the next frame";
}

TEST_F(ProcedureManagerTest, ShutdownLeavesTheCurrentProcedureThenDestroysAll) {
    m_Procedures->StartProcedure<Splash>();
    m_Procedures->SetData("NextSceneId", Variable::Int32(1));
    m_Journal.clear();
    m_Procedures->Shutdown();
    // Splash alone is left, as it was the current one. Destruction follows the order of
    // registration, so Launch goes first although it was never entered.
    EXPECT_EQ(m_Journal, (Entries{"S.Leave(shutdown)", "L.Destroy", "S.Destroy"}));
    EXPECT_FALSE(m_Procedures->IsInitialized());
    EXPECT_EQ(m_Procedures->CurrentProcedure(), nullptr);
    EXPECT_TRUE(m_Procedures->GetData("NextSceneId").Empty());
    EXPECT_FALSE(m_Fsms->HasFsm(framework::ProcedureManager::FsmName));
}

TEST_F(ProcedureManagerTest, ShutdownFromInsideAProcedureUpdate) {
    // This lambda is stored inside the Launch procedure itself. The procedure must therefore stay
    // alive until the update returns, even though Shutdown has already been called, or the line
    // after it would run from a deleted object.
    m_Launch->onUpdate = [&](Launch&, ProcedureOwner&) {
        m_Procedures->Shutdown();
        m_Journal.push_back("L.RestOfUpdate");
    };
    m_Procedures->StartProcedure<Launch>();
    m_Procedures->Update(0.1f, 0.1f);
    // Being last shows that no Leave or Destroy entry is written after the action resumes.
    EXPECT_EQ(m_Journal.back(), "L.RestOfUpdate");
    m_Procedures->Update(0.1f, 0.1f);
    m_Fsms->Update(0.1f, 0.1f);
    EXPECT_EQ(m_Journal.back(), "L.RestOfUpdate") << "nothing runs after the shutdown";
}

TEST_F(ProcedureManagerTest, EitherManagerMayGoFirst) {
    m_Procedures->StartProcedure<Launch>();
    m_Journal.clear();
    m_Fsms.reset();
    // Deleting the state-machine manager shuts the procedure machine down with it, and the
    // procedure manager then reports no current procedure.
    EXPECT_EQ(m_Journal, (Entries{"L.Leave(shutdown)", "L.Destroy", "S.Destroy"}));
    EXPECT_EQ(m_Procedures->CurrentProcedure(), nullptr);
    m_Procedures.reset();
    // Still the three entries from before: deleting the second manager does not leave or destroy
    // the procedures again.
    EXPECT_EQ(m_Journal.size(), 3u);
}

}  // namespace
