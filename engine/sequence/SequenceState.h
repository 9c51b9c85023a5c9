#pragma once

#include "engine/sequence/SequenceWait.h"

#include <coroutine>
#include <optional>

namespace engine {

/// The part of a running sequence that its coroutines talk to: a routine that suspends records
/// here what it waits for and which frame to resume, and the scheduler acts on it. Shared by every
/// nested routine of one sequence; owned by the scheduler for the sequence's life.
struct SequenceState {
    /// Frame to resume at once, before control returns to the scheduler (a nested routine that
    /// starts, or a parent whose nested routine just finished). The scheduler resumes these in a
    /// loop rather than letting frames resume each other, so deep or long chains of nested
    /// routines never grow the stack.
    std::coroutine_handle<> m_ResumeNow;
    /// Frame suspended on `m_Wait`, resumed when the wait is over.
    std::coroutine_handle<> m_Suspended;
    /// What `m_Suspended` waits for; empty while the sequence runs or once it has finished.
    std::optional<SequenceWait> m_Wait;
    /// Set when the outermost routine has returned (or ended by an exception).
    bool m_Finished = false;
};

}  // namespace engine
