#include "engine/sequence/SequenceScheduler.h"

#include "engine/sequence/SequenceState.h"
#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

namespace {
// Float frame deltas rarely add up to a wait exactly; a wait this close to over is over.
constexpr double WaitTolerance = 1e-5;

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
}  // namespace

struct SequenceScheduler::Entry {
    SequenceState m_State;
    SequenceId m_Id;
    const void* m_Owner = nullptr;
    std::string m_Name;
    Routine m_Root;
    /// Frame in which the current wait began; it is not checked before a later frame.
    std::uint64_t m_WaitFrame = 0;
    /// Clock reading (scaled or real, after the wait's kind) at which a timed wait is over.
    double m_DueTime = 0.0;
    /// A wait condition that threw; ends the sequence like an exception inside it.
    std::exception_ptr m_Failure;
    /// Its frames, or its wait condition, are on the call stack: they cannot be destroyed yet.
    bool m_Running = false;
    bool m_StopRequested = false;
    /// Frames destroyed; the entry is removed once no scheduler call is in progress.
    bool m_Ended = false;
};

/// Marks a public call in progress. Entries are only removed from the list when the outermost
/// call returns, so an entry a call is working on cannot vanish under it, whatever the routines,
/// conditions and destructors it runs do to the scheduler.
class SequenceScheduler::BusyScope {
public:
    explicit BusyScope(SequenceScheduler& scheduler) : m_Scheduler(scheduler) { ++m_Scheduler.m_Busy; }
    ~BusyScope() {
        if (--m_Scheduler.m_Busy == 0) {
            m_Scheduler.Compact();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    SequenceScheduler& m_Scheduler;
};

SequenceScheduler::SequenceScheduler(const Time& clock) : m_Clock(clock) {}

SequenceScheduler::~SequenceScheduler() {
    m_Closing = true;
    ++m_Busy;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        Entry& entry = *m_Entries[i];
        if (!entry.m_Running) {
            Finish(entry);
        }
    }
}

SequenceId SequenceScheduler::Start(const void* owner, Routine routine) {
    return Start(owner, std::string(), std::move(routine));
}

SequenceId SequenceScheduler::Start(const void* owner, std::string name, Routine routine) {
    if (!routine || routine.IsDone() || routine.m_Handle.promise().m_State != nullptr) {
        spdlog::warn(
            "SequenceScheduler: sequence '{}' of owner {} not started: the routine is empty or already run",
            name, owner);
        return {};
    }
    if (m_Closing) {
        spdlog::warn(
            "SequenceScheduler: sequence '{}' of owner {} not started: the scheduler is shutting down", name,
            owner);
        return {};
    }
    BusyScope busy(*this);
    if (!name.empty()) {
        Stop(owner, name);
    }
    auto entry = std::make_unique<Entry>();
    Entry& started = *entry;
    started.m_Id = SequenceId(++m_LastId);
    started.m_Owner = owner;
    started.m_Name = std::move(name);
    started.m_Root = std::move(routine);
    started.m_Root.m_Handle.promise().m_State = &started.m_State;
    started.m_State.m_ResumeNow = started.m_Root.m_Handle;
    m_Entries.push_back(std::move(entry));
    Run(started);
    return started.m_Id;
}

void SequenceScheduler::Stop(SequenceId id) {
    if (!id.IsValid()) {
        return;
    }
    BusyScope busy(*this);
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i]->m_Id == id) {
            RequestStop(*m_Entries[i]);
            return;
        }
    }
}

void SequenceScheduler::Stop(const void* owner, const std::string& name) {
    if (name.empty()) {
        return;
    }
    BusyScope busy(*this);
    // Only sequences that exist now: destructors run by a stop may start new ones.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_Entries[i];
        if (entry.m_Owner == owner && entry.m_Name == name) {
            RequestStop(entry);
        }
    }
}

void SequenceScheduler::StopAll(const void* owner) {
    BusyScope busy(*this);
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_Entries[i];
        if (entry.m_Owner == owner) {
            RequestStop(entry);
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const auto& entry) { return entry->m_Id == id && IsLive(*entry); });
}

bool SequenceScheduler::IsRunning(const void* owner, const std::string& name) const {
    if (name.empty()) {
        return false;
    }
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const auto& entry) {
        return entry->m_Owner == owner && entry->m_Name == name && IsLive(*entry);
    });
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [&](const auto& entry) { return IsLive(*entry); }));
}

void SequenceScheduler::Tick() {
    if (m_Busy > 0) {
        spdlog::warn("SequenceScheduler: Tick called from inside a sequence or a scheduler call; ignored");
        return;
    }
    BusyScope busy(*this);
    const std::uint64_t frame = m_Clock.FrameCount();
    // Sequences started during this tick are appended past `count`: they wait for the next one.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_Entries[i];
        if (!IsLive(entry) || !entry.m_State.m_Wait || entry.m_WaitFrame >= frame) {
            continue;
        }
        if (!IsDue(entry) || !IsLive(entry)) {
            continue;
        }
        entry.m_State.m_Wait.reset();
        entry.m_State.m_ResumeNow = std::exchange(entry.m_State.m_Suspended, {});
        Run(entry);
    }
}

bool SequenceScheduler::IsLive(const Entry& entry) const {
    return !entry.m_Ended && !entry.m_StopRequested && !entry.m_State.m_Finished;
}

void SequenceScheduler::Run(Entry& entry) {
    entry.m_Running = true;
    while (std::coroutine_handle<> next = std::exchange(entry.m_State.m_ResumeNow, {})) {
        next.resume();
    }
    entry.m_Running = false;
    Settle(entry);
}

void SequenceScheduler::Settle(Entry& entry) {
    if (entry.m_StopRequested || entry.m_State.m_Finished || entry.m_Failure || !entry.m_State.m_Wait) {
        Finish(entry);
        return;
    }
    const SequenceWait& wait = *entry.m_State.m_Wait;
    entry.m_WaitFrame = m_Clock.FrameCount();
    switch (wait.GetKind()) {
        case SequenceWait::Kind::GameSeconds:
            entry.m_DueTime = m_Clock.TimeSinceStart() + wait.Seconds();
            break;
        case SequenceWait::Kind::RealSeconds:
            entry.m_DueTime = m_Clock.UnscaledTime() + wait.Seconds();
            break;
        case SequenceWait::Kind::NextFrame:
        case SequenceWait::Kind::Until:
            break;
    }
}

bool SequenceScheduler::IsDue(Entry& entry) {
    const SequenceWait& wait = *entry.m_State.m_Wait;
    switch (wait.GetKind()) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::GameSeconds:
            return m_Clock.TimeSinceStart() + WaitTolerance >= entry.m_DueTime;
        case SequenceWait::Kind::RealSeconds:
            return m_Clock.UnscaledTime() + WaitTolerance >= entry.m_DueTime;
        case SequenceWait::Kind::Until:
            break;
    }
    if (!wait.Condition()) {
        return true;
    }
    // The condition may stop this very sequence; its frames must outlive the call.
    bool due = false;
    entry.m_Running = true;
    try {
        due = wait.Condition()();
    } catch (...) {
        entry.m_Failure = std::current_exception();
    }
    entry.m_Running = false;
    if (entry.m_Failure || entry.m_StopRequested) {
        Finish(entry);
        return false;
    }
    return due;
}

void SequenceScheduler::RequestStop(Entry& entry) {
    if (!IsLive(entry)) {
        return;
    }
    entry.m_StopRequested = true;
    if (!entry.m_Running) {
        Finish(entry);
    }
}

void SequenceScheduler::Finish(Entry& entry) {
    if (entry.m_Ended) {
        return;
    }
    entry.m_Ended = true;
    std::exception_ptr failure = entry.m_Failure;
    if (!failure && entry.m_Root) {
        failure = entry.m_Root.m_Handle.promise().m_Exception;
    }
    if (failure) {
        spdlog::error("SequenceScheduler: sequence {} '{}' of owner {} ended by an exception: {}",
                      entry.m_Id.Value(), entry.m_Name, entry.m_Owner, Describe(failure));
    }
    entry.m_State.m_Suspended = {};
    entry.m_State.m_Wait.reset();
    // Destroying the frames runs the routines' destructors, which may call back into the
    // scheduler; `entry` is not touched after this.
    Routine root = std::move(entry.m_Root);
}

void SequenceScheduler::Compact() {
    std::erase_if(m_Entries, [](const auto& entry) { return entry->m_Ended; });
}

}  // namespace engine
