/*
 * Start-up runs in two stages: OnCreated takes the loader's children through marking, binding,
 * resolving and activation as whole passes, then the LoadServices routine calls Load on their
 * services chunk by chunk, in child order. An object with a LoaderWait closes a chunk and sets how
 * long its services are waited for. Process-wide flags keep a second entry object or loader from
 * repeating this. While work is going on the loader holds the application in its loading mode
 * through HoldFrames, and it reports each finished chunk through ChunkLoadedEvent, which moves the
 * progress bar.
 */
#include "framework/loading/loader.h"

#include <cfenv>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace Vexmoor {
namespace {

/// Flags that live as long as the process, not as long as one loader.
struct StartupFlags {
    // Set once an entry object has been activated; an entry point with an empty reference leaves
    // it as it was.
    bool ProjectEntryPointAlreadyAdded = false;
    bool _loaderInstantiated = false;
};

/// Real seconds after which a chunk that still waits is waiting for the player (consent) or the
/// network rather than for work: its frames go back to the frame rate.
constexpr double kWaitingForOthers = 0.25;

StartupFlags& Flags() { return engine::Application::Current().State<StartupFlags>(); }

std::vector<Service*> ServicesOn(engine::Object& object) {
    std::vector<Service*> services;
    object.GetComponents(services);
    return services;
}

}  // namespace

void ProjectEntryPoint::Describe(engine::TypeBuilder<ProjectEntryPoint>& b) {
    b.Field("entryPointObject", &ProjectEntryPoint::entryPointObject);
}

// The flag is read before it is set. The first entry point sees false, so its object is activated
// and kept; a later one sees true, so its object is switched off and left to its own scene.
void ProjectEntryPoint::OnCreated() {
    engine::Object* entry = entryPointObject.Get();
    if (entry == nullptr) return;
    const bool first = !Flags().ProjectEntryPointAlreadyAdded;
    entry->SetActive(first);
    if (!first) return;
    Flags().ProjectEntryPointAlreadyAdded = true;
    engine::Object::KeepAcrossSceneLoads(entry);
}

void LoaderWait::Describe(engine::TypeBuilder<LoaderWait>& b) { b.Field("timeLimit", &LoaderWait::timeLimit); }

void Loader::Describe(engine::TypeBuilder<Loader>& b) { b.Field("_nextSceneAutoLoad", &Loader::_nextSceneAutoLoad); }

void LoadingStopwatch::Start() {
    start = engine::Time::RealtimeSinceStartup();
    // A negative stop means still running, so Seconds measures up to now until Stop is called.
    stop = -1;
}

void LoadingStopwatch::Stop() { stop = engine::Time::RealtimeSinceStartup(); }

float LoadingStopwatch::Seconds() const {
    const double end = stop >= 0 ? stop : engine::Time::RealtimeSinceStartup();
    // Floor drops the started millisecond: a start at 10.0 read at 12.3456 gives 2345.6, then
    // 2345, then 2.345 seconds.
    const auto milliseconds = static_cast<std::int64_t>(std::floor((end - start) * 1000.0));
    return static_cast<float>(milliseconds) / 1000.0f;
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
std::int32_t LoadingStopwatch::WholeSeconds() const { return static_cast<std::int32_t>(std::nearbyint(Seconds())); }

float Loader::GetCurrentLoadingTime() const { return _stopwatch.Seconds(); }

void Loader::OnCreated() {
    ServiceLocator::Bind(this);
    base::Log::Info("Loader: Awake and self binded");
    if (Flags()._loaderInstantiated) {
        // This loader has not taken the hold, so an OnDisabled that follows finds _holdsFrames
        // false and leaves the first loader's hold alone.
        GetObject().SetActive(false);
        return;
    }
    Flags()._loaderInstantiated = true;
    _stopwatch.Start();
    HoldFrames(true);

    base::Log::Info("Loader: Find all loaded objects");
    // The child order fixed here decides which chunk an object belongs to. Children added later
    // are not loaded.
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) _loadedObjects.emplace_back(GetObject().Child(i));

    base::Log::Info("Loader: Mark all services as loaded by loader");
    for (const auto& child : _loadedObjects) {
        if (engine::Object* object = child.Get()) {
            for (Service* service : ServicesOn(*object)) service->MarkAsLoadedByLoader();
        }
    }
    const bool inEditor = engine::Application::Current().Platform().inEditor;
    base::Log::Info("Loader: Bind all services");
    // All children are bound before the next pass resolves the first one, so a service can depend
    // on one placed further down.
    for (const auto& child : _loadedObjects) {
        engine::Object* object = child.Get();
        if (object == nullptr) continue;
        if (inEditor) base::Log::Info("Loader: Bind all from object {}", object->Name());
        ServiceLocator::BindServicesFromObject(*object);
    }
    base::Log::Info("Loader: Resolve all services");
    for (const auto& child : _loadedObjects) {
        engine::Object* object = child.Get();
        if (object == nullptr) continue;
        if (inEditor) base::Log::Info("Loader: Resolve all in object {}", object->Name());
        ServiceLocator::ResolveServicesInObject(*object);
    }
    base::Log::Info("Loader: Activate all objects");
    // Activation comes last, so code that it sets off finds the services already bound and
    // resolved.
    for (const auto& child : _loadedObjects) {
        if (engine::Object* object = child.Get()) object->SetActive(true);
    }
    StartRoutine(LoadServices());
}

// Gives back the hold when the loader is switched off before LoadServices reaches its own release.
void Loader::OnDisabled() { HoldFrames(false); }

void Loader::HoldFrames(bool hold) {
    // Passes on changes only, so the wait loop may ask for a release on each frame.
    if (_holdsFrames == hold) return;
    _holdsFrames = hold;
    engine::Application::Current().SetLoading(hold);
}

// With children A, B, a LoaderWait object and C, the first round loads A and B, stops with
// loadStartCount at 3 and waits. The second loads C and reaches the end without a LoaderWait, so
// it does not wait. ChunkLoadedEvent then carries (1, 1) and (2, 1), as the total counts
// LoaderWait objects and not the trailing chunk.
engine::Routine Loader::LoadServices() {
    base::Log::Info("Loader: LoadServices");
    std::size_t loadStartCount = 0;
    std::size_t alreadyLoadedCount = 0;
    int loadedChunksCount = 0;
    const bool firstSceneLoad = engine::World::Current().ActiveScene().buildIndex == 0;
    int chunksCount = 0;
    for (const auto& child : _loadedObjects) {
        if (child && child->GetComponent<LoaderWait>()) ++chunksCount;
    }

    while (alreadyLoadedCount < _loadedObjects.size()) {
        bool waitTimeLimitSetuped = false;
        double waitTimeLimit = 0;
        std::vector<engine::Ref<Service>> servicesStartLoadingList;
        while (loadStartCount < _loadedObjects.size()) {
            engine::Object* object = _loadedObjects[loadStartCount].Get();
            ++loadStartCount;
            if (object != nullptr) {
                if (const auto* wait = object->GetComponent<LoaderWait>()) {
                    waitTimeLimitSetuped = true;
                    waitTimeLimit = wait->timeLimit;
                    // Leaves before the service loop, so services on the LoaderWait object itself
                    // get no Load call here.
                    break;
                }
                for (Service* service : ServicesOn(*object)) {
                    base::Log::Info("Loader object {} load started", object->Name());
                    service->Load();
                    servicesStartLoadingList.emplace_back(service);
                }
            }
        }
        const double waitBegan = engine::Time::RealtimeSinceStartup();
        // The flag is true when a LoaderWait closed the chunk and turns false when its time runs
        // out; either way, false means going on without waiting.
        while (!servicesStartLoadingList.empty() && waitTimeLimitSetuped) {
            if (engine::Time::RealtimeSinceStartup() - waitBegan > kWaitingForOthers) HoldFrames(false);
            // Runs backwards so that erasing an entry does not shift those still to be checked.
            for (std::size_t i = servicesStartLoadingList.size(); i-- > 0;) {
                Service* service = servicesStartLoadingList[i].Get();
                // A service destroyed while loading will never report: it no longer holds start-up.
                if (service == nullptr || service->IsLoaded()) {
                    if (service) {
                        base::Log::Info("Loader object {} load completed {}", service->GetObject().Name(),
                                        base::FormatFloat(GetCurrentLoadingTime()));
                    }
                    servicesStartLoadingList.erase(servicesStartLoadingList.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            if (waitTimeLimitSetuped && waitTimeLimit > 0) {
                // With a limit of 0.5 and frames of 0.2 seconds the rest is 0.3, 0.1, then below
                // zero, so the wait ends on the third pass. A limit of 0 never enters this branch.
                waitTimeLimit -= engine::Time::UnscaledDeltaTime();
                if (waitTimeLimit <= 0) {
                    waitTimeLimitSetuped = false;
                    base::Log::Warning("Loader wait limit, go to next chunk without wait loading completed!");
                }
            }
            co_await engine::EndOfFrame{};
        }
        // Takes the hold again for the next chunk, in case a long wait released it.
        HoldFrames(true);
        // Services that ran out of time count as done here and are not checked again.
        alreadyLoadedCount = loadStartCount;
        ++loadedChunksCount;
        base::Log::Info("Loader next chunk loaded {}", base::FormatFloat(GetCurrentLoadingTime()));
        ChunkLoadedEvent.Raise(loadedChunksCount, chunksCount);
        if (firstSceneLoad) {
            // Looked up after each chunk, so the start event goes out once, after the first chunk
            // that finds a manager.
            _analyticsManager = ServiceLocator::Get<Analytics::IAnalyticsManager>(true);
            if (_analyticsManager && !_loadingStartTracked) {
                _analyticsManager->CustomEvent("vx_loading_start", 0);
                _loadingStartTracked = true;
            }
        }
        co_await engine::EndOfFrame{};
    }

    // Must come before the scene load below, or the services under this object would go away with
    // the old scene.
    engine::Object::KeepAcrossSceneLoads(&GetObject());
    if (firstSceneLoad) {
        if (_nextSceneAutoLoad) {
            base::Log::Info("Loader load next scene");
            engine::SceneManager::Current().LoadSceneAsync(1);
        }
        base::Log::Info("Loader track analytics about loading");
        // Freezes the reading, so the event and the last log line report the same time. The scene
        // load was only requested, so its duration is not included.
        _stopwatch.Stop();
        if (auto* analytics = _analyticsManager.Get()) {
            // To the nearest whole second, a half going to the even neighbour.
            const auto seconds = _stopwatch.WholeSeconds();
            analytics->CustomEvent("vx_loading_end", seconds);
        }
    }
    HoldFrames(false);
    base::Log::Info("Loader loading completed in {} sec", base::FormatFloat(GetCurrentLoadingTime()));
}

void LoaderProgressBar::Describe(engine::TypeBuilder<LoaderProgressBar>& b) {
    b.Field("_fakePreloadFactor", &LoaderProgressBar::_fakePreloadFactor);
}

void LoaderProgressBar::OnFirstFrame() {
    _progressBar = GetComponent<engine::Image>();
    if (Loader* loader = ServiceLocator::Get<Loader>()) {
        loader->ChunkLoadedEvent.Subscribe(this, [this](int step, int total) { OnChunkLoaded(step, total); });
    }
    if (engine::Image* bar = _progressBar.Get()) bar->SetFillAmount(0);
    StartRoutine(FakeProgress());
}

engine::Routine LoaderProgressBar::FakeProgress() {
    while (true) {
        // The fill is read back from the bar each frame, so the slow growth continues from
        // wherever a finished chunk put it. At 0.1 a second, a frame of 0.02 seconds adds 0.002,
        // and an empty bar fills in about ten seconds.
        co_await engine::EndOfFrame{};
        engine::Image* bar = _progressBar.Get();
        if (bar == nullptr || bar->FillAmount() >= 1) co_return;
        bar->SetFillAmount(std::min(1.0f, bar->FillAmount() +
                                              _fakePreloadFactor * static_cast<float>(engine::Time::UnscaledDeltaTime())));
    }
}

void LoaderProgressBar::OnChunkLoaded(int step, int total) {
    engine::Image* bar = _progressBar.Get();
    // A total of 0 means no LoaderWait was found; returning here avoids the division by zero.
    if (bar == nullptr || total == 0) return;
    // The step can exceed the total when a trailing chunk has no LoaderWait, so 2 of 1 is cut to a
    // full bar. With 2 of 4 the share is 0.5, and a bar already at 0.6 stays there.
    const float share = static_cast<float>(std::min(step, total)) / static_cast<float>(total);
    bar->SetFillAmount(std::max(share, bar->FillAmount()));
}

}  // namespace Vexmoor
