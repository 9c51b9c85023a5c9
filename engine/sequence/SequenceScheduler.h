#pragma once

#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceId.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Time;

/// Runs timed sequences (`Routine`s) on the game clock. Each sequence has an owner, a plain key
/// (usually the address of the object it works for) so that everything an object started can be
/// stopped together, and optionally a name, unique among the owner's running sequences.
///
/// - `Start` runs the routine at once, up to its first wait, before returning (a routine that
///   never waits has finished by then).
/// - `Tick()`, once per frame after the clock's `BeginFrame`, resumes every sequence whose wait is
///   over, each at most once; a wait that began in this frame is not checked before the next one,
///   and sequences started during the tick are first checked in the next frame.
/// - Stopping destroys the sequence's coroutine frames (its locals, nested routines included) at
///   once. A sequence that is running when it is stopped (it stopped itself, or something it
///   called did) carries on to its next wait and is destroyed there, without resuming.
/// - An exception that escapes a routine ends its sequence and is logged; others carry on.
/// Start, stop and query calls are all safe from inside routines, from wait conditions and from
/// the destructors of routine locals. Destroying the scheduler destroys every sequence.
class SequenceScheduler {
public:
    /// A scheduler that reads `clock` (which must outlive it) for every wait.
    explicit SequenceScheduler(const Time& clock);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Starts an unnamed sequence for `owner`; an invalid id if `routine` is empty or already run.
    SequenceId Start(const void* owner, Routine routine);
    /// Stops `owner`'s running sequence called `name`, then starts this one under that name.
    /// An empty name starts an unnamed sequence.
    SequenceId Start(const void* owner, std::string name, Routine routine);

    /// Stops that sequence; nothing if it has already ended.
    void Stop(SequenceId id);
    /// Stops `owner`'s running sequence called `name`, if any.
    void Stop(const void* owner, const std::string& name);
    /// Stops every running sequence of `owner`, and only those.
    void StopAll(const void* owner);

    /// True from `Start` until the sequence finishes or is stopped.
    bool IsRunning(SequenceId id) const;
    /// True if `owner` has a running sequence called `name`.
    bool IsRunning(const void* owner, const std::string& name) const;
    /// Number of running sequences.
    std::size_t Count() const;

    /// Resumes every sequence whose wait is over (see the class comment). Ignored, with a
    /// warning, when called from inside a sequence.
    void Tick();

private:
    struct Entry;
    class BusyScope;

    bool IsLive(const Entry& entry) const;
    void Run(Entry& entry);
    void Settle(Entry& entry);
    void Finish(Entry& entry);
    void RequestStop(Entry& entry);
    bool IsDue(Entry& entry);
    void Compact();

    const Time& m_Clock;
    std::vector<std::unique_ptr<Entry>> m_Entries;
    std::uint64_t m_LastId = 0;
    int m_Busy = 0;
    bool m_Ticking = false;
    bool m_Closing = false;
};

}  // namespace engine
