#pragma once

#include "engine/core/object.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vexmoor::Utils {

/// Called once a frame by the hub.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void OnUpdate() = 0;
};

/// Hears the application go to the background and come back.
class IPauseFocusChanged {
public:
    virtual ~IPauseFocusChanged() = default;
    virtual void OnPaused(bool paused) = 0;
    virtual void OnFocus(bool focused) = 0;
};

/// Completion of a safe routine: null on a normal end, else the error that ended it.
using RoutineCompleted = std::function<void(std::exception_ptr)>;

/// The hub's component: does the frame work of delayed calls, timers and frame listeners.
class BehaviourInstance : public engine::Component {
public:
    /// A call due once the real-time clock has passed its time.
    class DelayCallData {
    public:
        DelayCallData(std::function<void()> callback, double delayTime)
            : _delayCallback(std::move(callback)), _delayTime(delayTime) {}
        bool IsInvoked() const { return _isInvoked; }

    private:
        friend class BehaviourInstance;
        std::function<void()> _delayCallback;
        double _delayTime = 0;  // real-time clock, seconds
        bool _isInvoked = false;
    };

    /// A timer that fires every interval of whole seconds; disposed once its callback is none.
    class Timer {
    public:
        Timer(std::optional<std::string> id, std::int64_t interval, std::function<void()> callback,
              bool autoDispose, bool useUnscaledTime)
            : Id(std::move(id)),
              AutoDispose(autoDispose),
              UseUnscaledTime(useUnscaledTime),
              _interval(interval),
              _callback(std::move(callback)) {}

        std::optional<std::string> Id;
        bool AutoDispose = false;
        bool UseUnscaledTime = false;

        void Dispose() { _callback = nullptr; }
        bool IsDisposed() const { return !_callback; }
        std::string ToString() const;
        /// Fires at most once a call; the surplus stays on the ticker.
        void Tick(double deltaSeconds);

    private:
        std::int64_t _interval = 0;  // whole seconds
        std::function<void()> _callback;
        double _ticker = 0;
    };

    static void Describe(engine::TypeBuilder<BehaviourInstance>& b);

    void AddDelayCall(DelayCallData call);
    void AddToUpdate(IUpdate* listener);
    void RemoveFromUpdate(IUpdate* listener);
    std::shared_ptr<Timer> AddTimer(std::shared_ptr<Timer> timer);
    void DisposeTimer(const std::optional<std::string>& id);
    void AddPauseFocusListener(IPauseFocusChanged* listener);
    void RemovePauseFocusListeners(IPauseFocusChanged* listener);
    /// Runs the routine; an error in it ends it and goes to `completed` instead of the log.
    static engine::Routine RunThrowingIterator(engine::Routine routine, RoutineCompleted completed);

    bool Paused() const { return _paused; }
    std::size_t TimerSlotCount() const { return _timers.size(); }
    const Timer* TimerSlot(std::size_t index) const { return _timers[index].get(); }

    void OnCreated() override;
    void OnFrame() override;
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;
    void OnDestroyed() override;

private:
    bool _paused = false;
    std::optional<std::vector<DelayCallData>> _delayCalls;
    // Null entries are listeners removed while the list was walked.
    std::optional<std::vector<IUpdate*>> _updateListeners;
    std::optional<std::vector<IPauseFocusChanged*>> _pauseFocusListeners;
    std::vector<std::shared_ptr<Timer>> _timers = std::vector<std::shared_ptr<Timer>>(2);
    bool walkingListeners = false;
};

/// Gives plain objects, which hear no engine calls, the frame loop: delayed calls on real time,
/// timers, frame listeners, routines and pause notices, through one hidden component that lives
/// as long as the process.
class BehaviourHelper {
public:
    static constexpr const char* HubObjectName = "[BehaviourHub]";

    static void Initialize();
    static bool IsInitialized();
    /// Runs once, in the first frame in which the real-time clock has passed now + delay.
    static void DelayCallback(double delaySeconds, std::function<void()> callback);
    static void AddOnUpdate(IUpdate* listener);
    static void RemoveFromUpdate(IUpdate* listener);
    static void AddPauseFocusListener(IPauseFocusChanged* listener);
    static void RemovePauseFocusListener(IPauseFocusChanged* listener);
    /// Intervals count in whole seconds: the fraction is dropped.
    static void AddTimerOnce(std::chrono::duration<double> interval, std::function<void()> callback,
                             bool useUnscaledTime);
    static std::shared_ptr<BehaviourInstance::Timer> AddTimer(std::chrono::duration<double> interval,
                                                              std::function<void()> callback,
                                                              std::optional<std::string> id,
                                                              bool useUnscaledTime);
    static void StopTimer(const std::optional<std::string>& id);
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static engine::RoutineHandle StartSafeRoutine(engine::Routine routine, RoutineCompleted completed);
    static engine::RoutineHandle StartSafeRoutineEx(engine::Component& owner, engine::Routine routine,
                                                    RoutineCompleted completed);
    static void StopRoutine(engine::RoutineHandle& handle);
    static void StopAllRoutines();
    /// The hub's component, or null before Initialize.
    static BehaviourInstance* Instance();
};

}  // namespace Vexmoor::Utils
