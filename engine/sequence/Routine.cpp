/*
 * Passes control between nested coroutines without resuming one from inside another. Suspending
 * awaiters only record the next step in the shared SequenceState, and the scheduler's loop acts on
 * it after the coroutine has suspended, so nesting does not deepen the call stack. A wait leaves
 * m_ResumeNow empty, which ends that loop until a later tick.
 */
#include "engine/sequence/Routine.h"

#include "engine/sequence/SequenceState.h"

#include <utility>

namespace engine {

Routine::Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The new handle is in place before the old frame dies, because destructors of its locals
        // can run arbitrary code.
        Handle old = std::exchange(m_Handle, std::exchange(other.m_Handle, {}));
        if (old) {
            old.destroy();
        }
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

void Routine::WaitAwaiter::await_suspend(Handle routine) {
    SequenceState* state = routine.promise().m_State;
    state->m_Suspended = routine;
    state->m_Wait.emplace(std::move(m_Wait));
}

Routine::Handle Routine::ChildAwaiter::Child() const {
    return m_Borrowed != nullptr ? m_Borrowed->m_Handle : m_Owned.m_Handle;
}

bool Routine::ChildAwaiter::await_ready() const noexcept {
    // An empty routine, or one already run to its end, has nothing left to wait for.
    const Handle child = Child();
    return !child || child.done();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    const Handle child = Child();
    promise_type& promise = child.promise();
    promise.m_Parent = parent;
    // Sharing the parent's state lets a wait at any depth suspend the whole sequence.
    promise.m_State = parent.promise().m_State;
    promise.m_State->m_ResumeNow = child;
}

void Routine::ChildAwaiter::await_resume() const {
    const Handle child = Child();
    // An empty child skips suspension but still arrives here, hence the null check.
    if (child && child.promise().m_Exception) {
        std::rethrow_exception(child.promise().m_Exception);
    }
}

void Routine::FinalAwaiter::await_suspend(Handle routine) noexcept {
    promise_type& promise = routine.promise();
    if (promise.m_Parent) {
        promise.m_State->m_ResumeNow = promise.m_Parent;
    } else {
        promise.m_State->m_Finished = true;
    }
}

}  // namespace engine
