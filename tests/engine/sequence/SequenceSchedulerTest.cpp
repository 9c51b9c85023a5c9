#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/SequenceWait.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::SequenceId;
using engine::SequenceScheduler;
using engine::SequenceWait;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using Log = std::vector<std::string>;

constexpr float Frame60 = 1.0f / 60.0f;
constexpr float Frame20ms = 0.02f;

// Counts its own destruction, to see which coroutine frames a stop destroyed.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

Routine AwaitOnce(SequenceWait wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

// Logs `name` then `name` + "!" one wait later; `destroyed` counts the frame's destruction.
Routine TwoSteps(Log* log, std::string name, SequenceWait wait, int* destroyed) {
    Guard guard{destroyed};
    log->push_back(name);
    co_await std::move(wait);
    log->push_back(name + "!");
}

Routine Child(Log* log, int* destroyed) {
    Guard guard{destroyed};
    log->push_back("child starts");
    co_await WaitForSeconds(0.1f);
    log->push_back("child ends");
}

Routine Parent(Log* log, int* destroyed) {
    Guard guard{destroyed};
    log->push_back("parent starts");
    co_await Child(log, destroyed);
    log->push_back("parent resumes");
}

Routine Instant(int* count) {
    ++*count;
    co_return;
}

Routine ManyInstantChildren(int children, int* count) {
    for (int i = 0; i < children; ++i) {
        co_await Instant(count);
    }
}

Routine Throws(Log* log, SequenceWait before) {
    log->push_back("throws");
    co_await std::move(before);
    throw std::runtime_error("broken");
}

Routine CatchesChild(Log* log) {
    try {
        co_await Throws(log, NextFrame());
    } catch (const std::runtime_error& error) {
        log->push_back(std::string("caught ") + error.what());
    }
    co_await NextFrame();
    log->push_back("parent goes on");
}

Routine LetsChildThrow(Log* log) {
    co_await Throws(log, NextFrame());
    log->push_back("unreachable");
}

class SequenceSchedulerTest : public ::testing::Test {
protected:
    // One frame of the main loop: the clock starts the frame, then the sequences run.
    void Frame(float delta = Frame60) {
        m_Clock.BeginFrame(delta);
        m_Scheduler.Tick();
    }

    engine::Time m_Clock;
    SequenceScheduler m_Scheduler{m_Clock};
    Log m_Log;
    int m_Destroyed = 0;
    const int m_Owner = 0;
    const int m_OtherOwner = 0;
};

TEST_F(SequenceSchedulerTest, WaitsFollowGameOrRealTimeUnderTimeScale) {
    constexpr int Never = 0;
    constexpr int FrameLimit = 600;
    struct Case {
        SequenceWait::Kind kind;
        float seconds;
        float timeScale;
        int resumeFrame;  // frame (of 1/60 s real time) whose tick resumes the sequence, or Never
    };
    const Case cases[] = {
        // Game time at normal speed: 0.5 s is 30 frames.
        {SequenceWait::Kind::GameSeconds, 0.5f, 1.0f, 30},
        // Slow motion stretches game-time waits: 0.5 s at half speed needs 1 s of real frames.
        {SequenceWait::Kind::GameSeconds, 0.5f, 0.5f, 60},
        // A paused game never ends a game-time wait.
        {SequenceWait::Kind::GameSeconds, 0.5f, 0.0f, Never},
        // ... except one of zero length, which still waits for the next frame.
        {SequenceWait::Kind::GameSeconds, 0.0f, 0.0f, 1},
        // Real-time waits ignore the time scale entirely.
        {SequenceWait::Kind::RealSeconds, 0.5f, 1.0f, 30},
        {SequenceWait::Kind::RealSeconds, 0.5f, 0.5f, 30},
        {SequenceWait::Kind::RealSeconds, 0.5f, 0.0f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", " << c.seconds
                                        << " s at scale " << c.timeScale);
        engine::Time clock;
        SequenceScheduler scheduler(clock);
        clock.SetTimeScale(c.timeScale);
        bool done = false;
        scheduler.Start(&m_Owner, AwaitOnce(SequenceWait(c.kind, c.seconds, {}), &done));
        int resumedAt = Never;
        for (int frame = 1; frame <= FrameLimit && resumedAt == Never; ++frame) {
            clock.BeginFrame(Frame60);
            scheduler.Tick();
            if (done) {
                resumedAt = frame;
            }
        }
        EXPECT_EQ(resumedAt, c.resumeFrame);
    }
}

TEST_F(SequenceSchedulerTest, ResumesOnTheExactFrame) {
    struct Case {
        const char* what;
        SequenceWait wait;
        float frameDelta;           // real seconds per frame
        bool startAfterBeginFrame;  // started in frame 1's update, after the clock moved, or before any frame
        int resumeFrame;            // frame whose tick resumes the sequence
    };
    const Case cases[] = {
        // 6 x 1/60 s is exactly 0.1 s: due on the 6th tick.
        {"0.1 s before the first frame", WaitForSeconds(0.1f), Frame60, false, 6},
        // Three float 0.1 s frames fall a hair short of a float 0.3 s; still due on the 3rd tick.
        {"0.3 s in 0.1 s frames", WaitForSeconds(0.3f), 0.1f, false, 3},
        // Started at the game time of frame 1, so six more frames are needed.
        {"0.1 s during frame 1", WaitForSeconds(0.1f), Frame60, true, 7},
        {"0.1 s real during frame 1", WaitForSecondsRealtime(0.1f), Frame60, true, 7},
        {"next frame before the first frame", NextFrame(), Frame60, false, 1},
        // The tick of the frame the wait began in is not "the next frame".
        {"next frame during frame 1", NextFrame(), Frame60, true, 2},
        {"a condition already true during frame 1", WaitUntil([] { return true; }), Frame60, true, 2},
        {"an empty condition", WaitUntil(nullptr), Frame60, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time clock;
        SequenceScheduler scheduler(clock);
        bool done = false;
        int frame = 0;
        if (c.startAfterBeginFrame) {
            clock.BeginFrame(c.frameDelta);
            frame = 1;
        }
        scheduler.Start(&m_Owner, AwaitOnce(c.wait, &done));
        if (c.startAfterBeginFrame) {
            scheduler.Tick();
        }
        while (!done && frame < 100) {
            clock.BeginFrame(c.frameDelta);
            ++frame;
            scheduler.Tick();
        }
        EXPECT_EQ(frame, c.resumeFrame);
    }
}

TEST_F(SequenceSchedulerTest, StartRunsTheRoutineUpToItsFirstWait) {
    const SequenceId waiting = m_Scheduler.Start(&m_Owner, TwoSteps(&m_Log, "a", NextFrame(), &m_Destroyed));
    EXPECT_EQ(m_Log, Log({"a"}));
    EXPECT_TRUE(m_Scheduler.IsRunning(waiting));

    int count = 0;
    const SequenceId instant = m_Scheduler.Start(&m_Owner, Instant(&count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(instant.IsValid());
    EXPECT_FALSE(m_Scheduler.IsRunning(instant));
    EXPECT_EQ(m_Scheduler.Count(), 1u);

    EXPECT_FALSE(m_Scheduler.Start(&m_Owner, Routine()).IsValid());
}

TEST_F(SequenceSchedulerTest, NamedStartReplacesOnlyThatOwnersSequenceOfThatName) {
    int otherDestroyed = 0;
    m_Scheduler.Start(&m_Owner, "Fx", TwoSteps(&m_Log, "first", NextFrame(), &m_Destroyed));
    m_Scheduler.Start(&m_OtherOwner, "Fx", TwoSteps(&m_Log, "other", NextFrame(), &otherDestroyed));
    m_Scheduler.Start(&m_Owner, TwoSteps(&m_Log, "unnamed", NextFrame(), &otherDestroyed));
    const SequenceId second =
        m_Scheduler.Start(&m_Owner, "Fx", TwoSteps(&m_Log, "second", NextFrame(), &m_Destroyed));

    EXPECT_EQ(m_Destroyed, 1);  // the first one's frame, at once
    EXPECT_TRUE(m_Scheduler.IsRunning(&m_Owner, "Fx"));
    EXPECT_TRUE(m_Scheduler.IsRunning(second));
    EXPECT_EQ(m_Scheduler.Count(), 3u);
    Frame();
    EXPECT_EQ(m_Log, Log({"first", "other", "unnamed", "second", "other!", "unnamed!", "second!"}));
}

TEST_F(SequenceSchedulerTest, StopAllStopsOnlyThatOwnersSequences) {
    int otherDestroyed = 0;
    m_Scheduler.Start(&m_Owner, "a", TwoSteps(&m_Log, "a", NextFrame(), &m_Destroyed));
    m_Scheduler.Start(&m_Owner, TwoSteps(&m_Log, "b", NextFrame(), &m_Destroyed));
    m_Scheduler.Start(&m_OtherOwner, "a", TwoSteps(&m_Log, "c", NextFrame(), &otherDestroyed));
    m_Scheduler.StopAll(&m_Owner);
    EXPECT_EQ(m_Destroyed, 2);
    EXPECT_FALSE(m_Scheduler.IsRunning(&m_Owner, "a"));
    EXPECT_TRUE(m_Scheduler.IsRunning(&m_OtherOwner, "a"));
    Frame();
    EXPECT_EQ(m_Log, Log({"a", "b", "c", "c!"}));
}

// Stops its own sequence (by name), then carries on to its next wait, where it is destroyed.
Routine StopsItself(SequenceScheduler* scheduler, const void* owner, Log* log, int* destroyed) {
    Guard guard{destroyed};
    co_await NextFrame();
    scheduler->Stop(owner, "self");
    log->push_back(scheduler->IsRunning(owner, "self") ? "still running" : "stopped");
    co_await NextFrame();
    log->push_back("resumed after its stop");
}

Routine StopsItselfNested(SequenceScheduler* scheduler, const void* owner, Log* log, int* destroyed) {
    Guard guard{destroyed};
    co_await StopsItself(scheduler, owner, log, destroyed);
    log->push_back("caller resumed after the stop");
}

TEST_F(SequenceSchedulerTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    struct Case {
        const char* what;
        Routine (*make)(SequenceScheduler*, const void*, Log*, int*);
        int frames;  // coroutine frames the sequence consists of
    };
    const Case cases[] = {
        {"directly", StopsItself, 1},
        // The stop comes from a nested routine: the whole sequence goes, caller included.
        {"from a nested routine", StopsItselfNested, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time clock;
        SequenceScheduler scheduler(clock);
        Log log;
        int destroyed = 0;
        scheduler.Start(&m_Owner, "self", c.make(&scheduler, &m_Owner, &log, &destroyed));
        for (int frame = 0; frame < 3; ++frame) {
            clock.BeginFrame(Frame60);
            scheduler.Tick();
        }
        EXPECT_EQ(log, Log({"stopped"}));
        EXPECT_EQ(destroyed, c.frames);
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

TEST_F(SequenceSchedulerTest, NestedRoutineRunsAtOnceAndResumesItsCallerWhenItEnds) {
    m_Scheduler.Start(&m_Owner, Parent(&m_Log, &m_Destroyed));
    EXPECT_EQ(m_Log, Log({"parent starts", "child starts"}));
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
    }
    EXPECT_EQ(m_Log.size(), 2u);
    Frame();  // 0.1 s of the child's wait
    EXPECT_EQ(m_Log, Log({"parent starts", "child starts", "child ends", "parent resumes"}));
    EXPECT_EQ(m_Destroyed, 2);
    EXPECT_EQ(m_Scheduler.Count(), 0u);
}

TEST_F(SequenceSchedulerTest, StoppingDestroysNestedFramesToo) {
    const SequenceId id = m_Scheduler.Start(&m_Owner, Parent(&m_Log, &m_Destroyed));
    m_Scheduler.Stop(id);
    EXPECT_EQ(m_Destroyed, 2);
    EXPECT_FALSE(m_Scheduler.IsRunning(id));
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
    }
    EXPECT_EQ(m_Log, Log({"parent starts", "child starts"}));
}

TEST_F(SequenceSchedulerTest, LongChainsOfInstantChildrenDoNotGrowTheStack) {
    // Each nested routine that ends at once hands control back through the scheduler's loop;
    // were frames to resume one another directly, this would overflow the stack.
    constexpr int Children = 200000;
    int count = 0;
    m_Scheduler.Start(&m_Owner, ManyInstantChildren(Children, &count));
    EXPECT_EQ(count, Children);
    EXPECT_EQ(m_Scheduler.Count(), 0u);
}

TEST_F(SequenceSchedulerTest, ExceptionsEndOnlyTheirOwnSequence) {
    struct Case {
        const char* what;
        std::function<Routine(Log*)> make;
        Log expected;  // after the start and three frames
    };
    const Case cases[] = {
        // Thrown before the first wait: the start itself survives it.
        {"thrown at once", [](Log* log) { return Throws(log, WaitUntil(nullptr)); }, {"throws"}},
        {"thrown after a wait", [](Log* log) { return Throws(log, NextFrame()); }, {"throws"}},
        // A nested routine's exception reaches its caller's co_await, which may handle it.
        {"caught by the caller",
         [](Log* log) { return CatchesChild(log); },
         {"throws", "caught broken", "parent goes on"}},
        // ... or let it end the whole sequence.
        {"not caught by the caller", [](Log* log) { return LetsChildThrow(log); }, {"throws"}},
        {"thrown by a wait condition",
         [](Log* log) {
             return Throws(log, WaitUntil([]() -> bool { throw std::runtime_error("condition"); }));
         },
         {"throws"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time clock;
        SequenceScheduler scheduler(clock);
        Log log;
        bool bystanderDone = false;
        scheduler.Start(&m_Owner, c.make(&log));
        scheduler.Start(&m_OtherOwner, AwaitOnce(WaitForSeconds(0.04f), &bystanderDone));
        for (int frame = 0; frame < 3; ++frame) {
            clock.BeginFrame(Frame20ms);
            scheduler.Tick();
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(bystanderDone);
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

// On its first resumption: stops `victim`, starts a new sequence and ends.
Routine Meddles(SequenceScheduler* scheduler, const void* owner, Log* log, SequenceId* victim,
                int* destroyed) {
    co_await NextFrame();
    log->push_back("meddler");
    scheduler->Stop(*victim);
    scheduler->Start(owner, TwoSteps(log, "newcomer", NextFrame(), destroyed));
}

TEST_F(SequenceSchedulerTest, StopsAndStartsDuringATickAreSafe) {
    SequenceId later;
    m_Scheduler.Start(&m_Owner, Meddles(&m_Scheduler, &m_Owner, &m_Log, &later, &m_Destroyed));
    later = m_Scheduler.Start(&m_Owner, TwoSteps(&m_Log, "victim", NextFrame(), &m_Destroyed));
    m_Scheduler.Start(&m_Owner, "self", StopsItself(&m_Scheduler, &m_Owner, &m_Log, &m_Destroyed));
    m_Log.clear();

    Frame();
    // The victim, later in the list, is destroyed before its turn; the newcomer ran up to its wait
    // but is not resumed in the tick that started it; the self-stopper ended at its wait.
    EXPECT_EQ(m_Log, Log({"meddler", "newcomer", "stopped"}));
    EXPECT_EQ(m_Destroyed, 2);
    EXPECT_EQ(m_Scheduler.Count(), 1u);
    Frame();
    EXPECT_EQ(m_Log, Log({"meddler", "newcomer", "stopped", "newcomer!"}));
}

// A local whose destruction stops one sequence and starts another.
struct Meddler {
    SequenceScheduler* scheduler;
    const void* owner;
    Log* log;
    int* destroyed;
    ~Meddler() {
        scheduler->StopAll(owner);
        scheduler->Start(owner, TwoSteps(log, "started by a destructor", NextFrame(), destroyed));
    }
};

Routine MeddlesWhenDestroyed(SequenceScheduler* scheduler, const void* victims, Log* log, int* destroyed) {
    Meddler meddler{scheduler, victims, log, destroyed};
    co_await WaitUntil([] { return false; });
}

TEST_F(SequenceSchedulerTest, DestructorsOfStoppedRoutinesMayUseTheScheduler) {
    const SequenceId meddler =
        m_Scheduler.Start(&m_Owner, MeddlesWhenDestroyed(&m_Scheduler, &m_OtherOwner, &m_Log, &m_Destroyed));
    m_Scheduler.Start(&m_OtherOwner, TwoSteps(&m_Log, "b", NextFrame(), &m_Destroyed));
    m_Scheduler.Start(&m_OtherOwner, TwoSteps(&m_Log, "c", NextFrame(), &m_Destroyed));
    m_Scheduler.Stop(meddler);
    EXPECT_EQ(m_Destroyed, 2);
    EXPECT_EQ(m_Scheduler.Count(), 1u);
    Frame();
    EXPECT_EQ(m_Log, Log({"b", "c", "started by a destructor", "started by a destructor!"}));

    // While the scheduler itself is destroyed, the destructor's start is refused.
    {
        SequenceScheduler scheduler(m_Clock);
        scheduler.Start(&m_Owner, MeddlesWhenDestroyed(&scheduler, &m_OtherOwner, &m_Log, &m_Destroyed));
        scheduler.Start(&m_OtherOwner, TwoSteps(&m_Log, "d", NextFrame(), &m_Destroyed));
    }
    EXPECT_EQ(m_Destroyed, 4);
}

TEST_F(SequenceSchedulerTest, WaitConditionIsCheckedOncePerTickAndMayStopItsSequence) {
    int checks = 0;
    bool done = false;
    m_Scheduler.Start(&m_Owner, AwaitOnce(WaitUntil([&] { return ++checks == 3; }), &done));
    EXPECT_EQ(checks, 0);
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(checks, std::min(frame, 3));
        EXPECT_EQ(done, frame >= 3);
    }

    SequenceId self;
    bool resumed = false;
    self = m_Scheduler.Start(&m_Owner, AwaitOnce(WaitUntil([&] {
                                                     m_Scheduler.Stop(self);
                                                     return true;
                                                 }),
                                                 &resumed));
    Frame();
    EXPECT_FALSE(resumed);
    EXPECT_EQ(m_Scheduler.Count(), 0u);
}

TEST_F(SequenceSchedulerTest, DestroyingTheSchedulerDestroysItsSequences) {
    {
        SequenceScheduler scheduler(m_Clock);
        scheduler.Start(&m_Owner, Parent(&m_Log, &m_Destroyed));
    }
    EXPECT_EQ(m_Destroyed, 2);
}

}  // namespace
