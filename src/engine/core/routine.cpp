/*
 * Moves control between nested coroutines and ties them to the World's run entry. Awaiting a child
 * stores the parent as its continuation and starts it; when the child ends, the parent is resumed
 * through that link. The wait and clock helpers go through World::Current(), so a World must
 * exist.
 */
#include "engine/core/routine.h"

#include "base/event.h"
#include "engine/core/world.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    promise.finished = true;
    // A nested routine hands control back to the one that awaits it, unless the run was stopped.
    if (promise.continuation && !(promise.entry && promise.entry->stopRequested)) return promise.continuation;
    // With no one to go back to, control returns to the resume() call in World::Resume, which then
    // frees the run.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (captureErrors) {
        error = std::current_exception();
        return;
    }
    base::ReportHandlerException("routine");
    if (entry) entry->stopRequested = true;
}

// An empty or finished child never suspends the parent.
bool Routine::NestedAwaiter::await_ready() { return !child || child.done(); }

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<> parent) {
    promise_type& promise = child.promise();
    promise.continuation = parent;
    promise.entry = World::Current().RunningEntry();
    return child;  // its first step runs at once
}

namespace detail {

void SetWait(std::coroutine_handle<> awaiting, WaitKind kind, double until, const IAsyncOperation* operation,
             RoutineHandle other) {
    World::Current().SetWait(awaiting, kind, until, operation, other);
}

double ScaledTimeNow() { return World::Current().time.scaledTime; }
double RealTimeNow() { return World::Current().time.realTime; }
bool IsRoutineRunning(RoutineHandle handle) { return World::Current().IsRunning(handle); }

}  // namespace detail
}  // namespace engine
