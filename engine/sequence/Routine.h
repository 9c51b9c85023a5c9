#pragma once

#include "engine/sequence/SequenceWait.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct SequenceState;
class SequenceScheduler;

/// A timed sequence: a coroutine that runs across frames, started by a `SequenceScheduler`.
///
///     engine::Routine FlashIE(Light* light) {
///         light->SetOn(true);
///         co_await engine::WaitForSeconds(0.5f);
///         light->SetOn(false);
///     }
///     scheduler.Start(this, "Flash", FlashIE(light));
///
/// Inside a routine, `co_await` takes the waits of SequenceWait.h or another `Routine`, which then
/// runs as a nested sequence (at once, up to its first wait) and resumes the caller the moment it
/// finishes; an exception that escapes the nested routine is rethrown at the caller's `co_await`.
/// Nothing else can be awaited (it would not compile).
///
/// Calling a routine function only creates the sequence; nothing runs until it is started or
/// awaited. The routine's parameters are copied into it, but a lambda's captures are not: write
/// routines as functions taking what they need by value (or by pointer to something that outlives
/// them), never as capturing lambdas that are called and dropped.
///
/// A `Routine` owns its coroutine frame: destroying it destroys the frame and its locals.
class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    class WaitAwaiter;
    class ChildAwaiter;
    class FinalAwaiter;

    /// An empty routine, which a scheduler refuses to start.
    Routine() = default;
    /// Takes over `other`'s frame, leaving it empty; assigning destroys the frame held before.
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True if this routine holds a coroutine frame.
    explicit operator bool() const { return static_cast<bool>(m_Handle); }
    /// True if the routine has run to its end (or ended by an exception); false for an empty one.
    bool IsDone() const { return m_Handle && m_Handle.done(); }

private:
    friend class SequenceScheduler;
    explicit Routine(Handle handle) : m_Handle(handle) {}

    Handle m_Handle;
};

/// Awaiter of a `SequenceWait`: records the wait for the scheduler and suspends.
class Routine::WaitAwaiter {
public:
    explicit WaitAwaiter(SequenceWait wait) : m_Wait(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle routine);
    void await_resume() const noexcept {}

private:
    SequenceWait m_Wait;
};

/// Awaiter of a nested routine; owns it when the routine was awaited as a temporary.
class Routine::ChildAwaiter {
public:
    ChildAwaiter(Routine* borrowed, Routine owned) : m_Borrowed(borrowed), m_Owned(std::move(owned)) {}
    bool await_ready() const noexcept;
    void await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    Handle Child() const;
    Routine* m_Borrowed;
    Routine m_Owned;
};

/// Awaiter at the end of every routine: hands control back to the caller or the scheduler.
class Routine::FinalAwaiter {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle routine) noexcept;
    void await_resume() const noexcept {}
};

/// The coroutine promise (the name is fixed by the language).
class Routine::promise_type {
public:
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { m_Exception = std::current_exception(); }

    WaitAwaiter await_transform(SequenceWait wait) const { return WaitAwaiter(std::move(wait)); }
    ChildAwaiter await_transform(Routine&& child) const { return ChildAwaiter(nullptr, std::move(child)); }
    ChildAwaiter await_transform(Routine& child) const { return ChildAwaiter(&child, Routine()); }

    /// The sequence this routine runs in; set when it is started or awaited.
    SequenceState* m_State = nullptr;
    /// The routine awaiting this one, if it runs nested.
    Handle m_Parent;
    /// The exception that ended this routine, if one did.
    std::exception_ptr m_Exception;
};

}  // namespace engine
