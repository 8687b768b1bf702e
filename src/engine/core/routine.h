#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
struct RoutineEntry;

/// What a routine waits for between two of its steps.
enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Operation, Routine };

/// Something that finishes later: a load, a transfer, a scene change.
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

/// A routine's handle from StartRoutine; it reads as not running once the routine has ended.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// A frame-stepped routine: a coroutine that a component runs. Write one as a function returning
/// Routine that takes its parameters by value; start it with Component::StartRoutine. Awaiting a
/// routine from another runs it nested, in the same frame, and needs it named first:
/// `auto step = Fade(); co_await step;`.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;            // the running routine this frame belongs to
        std::coroutine_handle<> continuation;     // the routine that awaits this one, when nested
        bool finished = false;
        bool captureErrors = false;               // an error ends this routine alone and is kept
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Gives up the frame to whoever runs it.
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }
    /// Awaited nested, an error ends this routine alone and is kept for Error(); the routine that
    /// awaits it goes on.
    void CaptureErrors() {
        if (handle) handle.promise().captureErrors = true;
    }
    std::exception_ptr Error() const { return handle ? handle.promise().error : nullptr; }

    struct NestedAwaiter {
        Handle child;
        bool await_ready();
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
        void await_resume() {}
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{handle}; }
    // Awaiting a temporary routine is refused: g++ 12 frees such temporaries twice.
    NestedAwaiter operator co_await() && = delete;

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
/// Called by the awaiters below: records what the running routine now waits for.
void SetWait(std::coroutine_handle<> awaiting, WaitKind kind, double until = 0,
             const IAsyncOperation* operation = nullptr, RoutineHandle other = {});
double ScaledTimeNow();
double RealTimeNow();
bool IsRoutineRunning(RoutineHandle handle);
}  // namespace detail

// The awaiters are trivially destructible on purpose: nothing in them for g++ 12 to free twice.

/// Resumes at the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SetWait(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SetWait(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

/// Waits seconds of scaled time: it stands still while the time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait(h, WaitKind::ScaledUntil, detail::ScaledTimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait(h, WaitKind::RealUntil, detail::RealTimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits until an operation is done; checked once a frame. The operation must outlive the wait.
struct WaitFor {
    const IAsyncOperation* operation;
    bool await_ready() const { return operation == nullptr || operation->IsDone(); }
    void await_suspend(std::coroutine_handle<> h) const { detail::SetWait(h, WaitKind::Operation, 0, operation); }
    void await_resume() const noexcept {}
};

/// Waits until another running routine has ended.
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const { return !detail::IsRoutineRunning(other); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait(h, WaitKind::Routine, 0, nullptr, other);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
