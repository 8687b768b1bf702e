/*
 * Runs delayed calls, timers and frame listeners from one component's frame callback and puts a
 * static front before it. The front's adding, removing and starting calls first check that the hub
 * exists, and otherwise log a warning and do nothing, so Initialize has to come first. In a frame,
 * due delayed calls run first, then timers, then listeners. Callbacks may add or remove work while
 * these lists are walked, which is why the walks go by index and removal is often put off.
 */
#include "framework/utils/behaviour_helper.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace Vexmoor::Utils {
namespace {

// Lives in the running application's state, so the hub belongs to one application run. The flag
// stays set if the component goes away: IsInitialized then answers false, and Initialize does not
// make a second hub.
struct HubState {
    engine::Ref<BehaviourInstance> _instance;
    bool _isInitialized = false;
};

HubState& Hub() {
    return engine::Application::Current().State<HubState>();
}

// The persistent scene is searched last, so a hub placed in a loaded scene is preferred to one
// kept there.
BehaviourInstance* FindLoadedInstance() {
    engine::World& world = engine::World::Current();
    std::vector<engine::Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.PersistentScene());
    for (const engine::Scene* scene : scenes) {
        for (const auto& root : scene->roots) {
            if (root->IsDestroyed()) continue;
            if (auto* found = root->GetComponentInChildren<BehaviourInstance>(true)) return found;
        }
    }
    return nullptr;
}

// Truncates toward zero: 2.9 seconds become 2, and 0.9 becomes 0, an interval that lets the timer
// fire on every tick.
std::int64_t WholeSeconds(std::chrono::duration<double> interval) {
    return static_cast<std::int64_t>(std::trunc(interval.count()));
}

}  // namespace

// ---- BehaviourInstance ---------------------------------------------------------------------------

std::string BehaviourInstance::Timer::ToString() const {
    return fmt::format("Timer: interval:{:.2f}", static_cast<double>(_interval));
}

void BehaviourInstance::Timer::Tick(double deltaSeconds) {
    _ticker += deltaSeconds;
    if (_ticker < static_cast<double>(_interval)) return;
    // Subtracting instead of resetting keeps the rhythm: with an interval of 5, a ticker at 4.9
    // and a delta of 0.2, it fires at 5.1 and carries 0.1 over. After a delta of 12 from zero it
    // fires once, keeps 7, and fires again on the next tick.
    _ticker -= static_cast<double>(_interval);
    if (_callback) _callback();
    if (AutoDispose) Dispose();
}

void BehaviourInstance::Describe(engine::TypeBuilder<BehaviourInstance>&) {}

void BehaviourInstance::AddDelayCall(DelayCallData call) {
    // The list exists only while calls are pending; OnFrame drops it once the last has run, so an
    // idle hub skips that step.
    if (!_delayCalls) _delayCalls.emplace();
    _delayCalls->push_back(std::move(call));
}

void BehaviourInstance::AddToUpdate(IUpdate* listener) {
    if (!_updateListeners) _updateListeners.emplace();
    _updateListeners->push_back(listener);
}

// Takes out the first match only: a listener added twice is still called once a frame after one
// removal.
void BehaviourInstance::RemoveFromUpdate(IUpdate* listener) {
    if (!_updateListeners) return;
    auto& list = *_updateListeners;
    // Emptied rather than erased: the frame may be walking the list.
    if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) *it = nullptr;
    if (!walkingListeners) std::erase(list, nullptr);
}

std::shared_ptr<BehaviourInstance::Timer> BehaviourInstance::AddTimer(std::shared_ptr<Timer> timer) {
    if (auto slot = std::find(_timers.begin(), _timers.end(), nullptr); slot != _timers.end()) {
        *slot = timer;
    } else {
        // Doubles the slots and uses the last one: with both of 2 slots taken the array grows to
        // 4, this timer goes to index 3, and the next one finds index 2 free. The lower bound of 1
        // covers an empty array.
        _timers.resize(std::max<std::size_t>(_timers.size() * 2, 1));
        _timers.back() = timer;
    }
    base::Log::Info("Add Timer: " + timer->ToString());
    return timer;
}

void BehaviourInstance::DisposeTimer(const std::optional<std::string>& id) {
    // A timer added without an id can't be reached from here; its owner has to keep the pointer
    // AddTimer returned and dispose it through that.
    if (!id || id->empty()) return;
    for (const auto& timer : _timers) {
        if (timer && timer->Id == id) {
            // Only the callback is cleared. The slot is freed when OnFrame next reaches the timer,
            // so the array doesn't change under a running walk.
            timer->Dispose();
            base::Log::Info("Timer stopped: " + *id);
            return;
        }
    }
}

void BehaviourInstance::AddPauseFocusListener(IPauseFocusChanged* listener) {
    if (!_pauseFocusListeners) _pauseFocusListeners.emplace();
    _pauseFocusListeners->push_back(listener);
}

void BehaviourInstance::RemovePauseFocusListeners(IPauseFocusChanged* listener) {
    if (!_pauseFocusListeners) return;
    auto& list = *_pauseFocusListeners;
    if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
}

// Both arguments are taken by value so that they live in the coroutine until it ends, whatever the
// caller does after starting it.
engine::Routine BehaviourInstance::RunThrowingIterator(engine::Routine routine, RoutineCompleted completed) {
    // Has to come before the wait: the error is then held by the routine and can be read below, so
    // `completed` is reached on failure too.
    routine.CaptureErrors();
    co_await routine;
    const std::exception_ptr error = routine.Error();
    completed(error);
}

void BehaviourInstance::OnCreated() {
    engine::Object::KeepAcrossSceneLoads(&GetObject());
}

void BehaviourInstance::OnFrame() {
    if (_delayCalls) {
        const double now = engine::Time::RealtimeSinceStartup();
        // By index, with the callback copied out: a call that adds another must not break the walk.
        for (std::size_t i = 0; i < _delayCalls->size(); ++i) {
            DelayCallData& call = (*_delayCalls)[i];
            // The due time itself is still too early. A call with zero delay added by a callback
            // in this walk is due no earlier than `now`, so it waits for a later frame.
            if (call._isInvoked || now <= call._delayTime) continue;
            // Marked before the callback runs, because a callback that adds a call may move the
            // vector's storage and leave `call` dangling.
            call._isInvoked = true;
            const std::function<void()> callback = call._delayCallback;
            if (callback) callback();
        }
        std::erase_if(*_delayCalls, [](const DelayCallData& call) { return call._isInvoked; });
        if (_delayCalls->empty()) _delayCalls.reset();
    }

    // By index: a callback may add a timer and so grow the array.
    for (std::size_t i = _timers.size(); i-- > 0;) {
        // The copy keeps the timer alive through its own callback. A timer added meanwhile to a
        // free slot below this one is ticked in this same frame; one placed above waits for the
        // next.
        const std::shared_ptr<Timer> timer = _timers[i];
        if (!timer) continue;
        timer->Tick(timer->UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
        if (timer->IsDisposed() && _timers[i] == timer) _timers[i] = nullptr;
    }

    if (!_updateListeners) return;
    // While this is set, RemoveFromUpdate only nulls entries, so positions don't shift under the
    // walk; the nulls left over are swept after it.
    walkingListeners = true;
    // Downwards, so that a listener may remove itself while it is called; additions land above.
    for (std::size_t i = _updateListeners->size(); i-- > 0;) {
        if (i >= _updateListeners->size()) continue;
        IUpdate* listener = (*_updateListeners)[i];
        if (listener == nullptr) {
            _updateListeners->erase(_updateListeners->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        listener->OnUpdate();
    }
    walkingListeners = false;
    std::erase(*_updateListeners, nullptr);
}

void BehaviourInstance::OnPauseChanged(bool paused) {
    // Stored before the notices go out, so a listener that asks Paused() gets the new value.
    _paused = paused;
    if (_pauseFocusListeners) {
        // A copy: a listener may remove itself.
        const std::vector<IPauseFocusChanged*> listeners = *_pauseFocusListeners;
        // A listener removed by an earlier one still gets this notice, so it must stay alive until
        // the loop ends.
        for (IPauseFocusChanged* listener : listeners) listener->OnPaused(paused);
    }
    base::Log::Info(std::string("Application pause changed: ") + (paused ? "True" : "False"));
}

void BehaviourInstance::OnQuit() {
    base::Log::Info("On App QUit");
}

// Delayed calls still pending are dropped without being run.
void BehaviourInstance::OnDestroyed() {
    _updateListeners.reset();
    _delayCalls.reset();
}

// ---- BehaviourHelper -----------------------------------------------------------------------------

void BehaviourHelper::Initialize() {
    HubState& hub = Hub();
    if (hub._isInitialized || hub._instance) return;
    BehaviourInstance* instance = FindLoadedInstance();
    if (instance == nullptr) {
        instance = engine::Object::Create(HubObjectName)->AddComponent<BehaviourInstance>();
    }
    hub._instance = instance;
    hub._isInitialized = true;
    base::Log::Info("BehaviourHelper: the hub is initialised");
}

bool BehaviourHelper::IsInitialized() {
    // Checked first because Hub() reads the current application's state; late calls during
    // shutdown end in the warning instead.
    if (engine::Application::Exists()) {
        const HubState& hub = Hub();
        if (hub._isInitialized && hub._instance) return true;
    }
    base::Log::Warning("BehaviourHelper: the hub is not initialised; call Initialize first");
    return false;
}

BehaviourInstance* BehaviourHelper::Instance() {
    return engine::Application::Exists() ? Hub()._instance.Get() : nullptr;
}

void BehaviourHelper::DelayCallback(double delaySeconds, std::function<void()> callback) {
    if (!IsInitialized()) return;
    Instance()->AddDelayCall({std::move(callback), engine::Time::RealtimeSinceStartup() + delaySeconds});
}

void BehaviourHelper::AddOnUpdate(IUpdate* listener) {
    if (IsInitialized()) Instance()->AddToUpdate(listener);
}

void BehaviourHelper::RemoveFromUpdate(IUpdate* listener) {
    if (IsInitialized()) Instance()->RemoveFromUpdate(listener);
}

void BehaviourHelper::AddPauseFocusListener(IPauseFocusChanged* listener) {
    if (IsInitialized()) Instance()->AddPauseFocusListener(listener);
}

void BehaviourHelper::RemovePauseFocusListener(IPauseFocusChanged* listener) {
    if (IsInitialized()) Instance()->RemovePauseFocusListeners(listener);
}

void BehaviourHelper::AddTimerOnce(std::chrono::duration<double> interval, std::function<void()> callback,
                                   bool useUnscaledTime) {
    if (!IsInitialized()) return;
    Instance()->AddTimer(std::make_shared<BehaviourInstance::Timer>(
        std::nullopt, WholeSeconds(interval), std::move(callback), true, useUnscaledTime));
}

std::shared_ptr<BehaviourInstance::Timer> BehaviourHelper::AddTimer(std::chrono::duration<double> interval,
                                                                    std::function<void()> callback,
                                                                    std::optional<std::string> id,
                                                                    bool useUnscaledTime) {
    if (!IsInitialized()) return nullptr;
    BehaviourInstance* instance = Instance();
    // Must precede the add: a named timer replaces the running one of that name, and in the other
    // order the search could stop the new timer. It also has to read `id` before it is moved away.
    instance->DisposeTimer(id);
    return instance->AddTimer(std::make_shared<BehaviourInstance::Timer>(
        std::move(id), WholeSeconds(interval), std::move(callback), false, useUnscaledTime));
}

void BehaviourHelper::StopTimer(const std::optional<std::string>& id) {
    if (IsInitialized()) Instance()->DisposeTimer(id);
}

engine::RoutineHandle BehaviourHelper::StartRoutine(engine::Routine routine) {
    if (!IsInitialized()) return {};
    return Instance()->StartRoutine(std::move(routine));
}

engine::RoutineHandle BehaviourHelper::StartSafeRoutine(engine::Routine routine, RoutineCompleted completed) {
    if (!IsInitialized()) return {};
    return StartSafeRoutineEx(*Instance(), std::move(routine), std::move(completed));
}

engine::RoutineHandle BehaviourHelper::StartSafeRoutineEx(engine::Component& owner, engine::Routine routine,
                                                          RoutineCompleted completed) {
    // The hub is required even though the routine runs on `owner`.
    if (!IsInitialized()) return {};
    // Thrown at the start, to the caller, since calling an empty callback would otherwise fail
    // only when the routine ends.
    if (!completed) throw std::invalid_argument("StartSafeRoutine: a completion callback is required");
    return owner.StartRoutine(
        BehaviourInstance::RunThrowingIterator(std::move(routine), std::move(completed)));
}

void BehaviourHelper::StopRoutine(engine::RoutineHandle& handle) {
    if (IsInitialized()) Instance()->StopRoutine(handle);
}

void BehaviourHelper::StopAllRoutines() {
    // Asked of the hub's component only, whereas StartSafeRoutineEx starts its routine on the
    // owner it is given.
    if (IsInitialized()) Instance()->StopAllRoutines();
}

}  // namespace Vexmoor::Utils
