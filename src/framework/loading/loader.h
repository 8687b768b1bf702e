#pragma once

#include <cstdint>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service.h"

namespace Vexmoor {

/// Loading time on real time, read in whole milliseconds.
class LoadingStopwatch {
public:
    void Start();
    void Stop();
    /// Whole milliseconds since the start (up to the stop), in seconds.
    float Seconds() const;
    /// The seconds rounded to the nearest whole number, a half to the even neighbour.
    std::int32_t WholeSeconds() const;

private:
    double start = 0;
    double stop = -1;
};

/// Activates the start-up content once per process and keeps it across scene loads; later copies
/// of the entry scene leave theirs inactive.
class ProjectEntryPoint : public engine::Component {
public:
    engine::Ref<engine::Object> entryPointObject;
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<ProjectEntryPoint>& b);
};

/// Marks the end of a start-up chunk. Above 0, the wait for the chunk's services lasts at most
/// `timeLimit` seconds of real time; at 0 or below it has no limit.
class LoaderWait : public engine::Component {
public:
    float timeLimit = 0;
    float GetTimelimit() const { return timeLimit; }
    static void Describe(engine::TypeBuilder<LoaderWait>& b);
};

/// Binds, resolves, activates and loads the services placed under it, chunk by chunk, then loads
/// the game scene.
class Loader : public engine::Component {
public:
    /// (chunks completed, chunk total), once per completed chunk.
    base::Event<int, int> ChunkLoadedEvent;

    void OnCreated() override;
    /// Whole milliseconds since the loader was made, in seconds.
    float GetCurrentLoadingTime() const;

    static void Describe(engine::TypeBuilder<Loader>& b);

    void OnDisabled() override;

private:
    engine::Routine LoadServices();
    void HoldFrames(bool hold);

    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    bool _nextSceneAutoLoad = true;
    LoadingStopwatch _stopwatch;
    bool _loadingStartTracked = false;
    std::vector<engine::Ref<engine::Object>> _loadedObjects;
    bool _holdsFrames = false;
};

/// Fills the loading screen's bar: by itself at `_fakePreloadFactor` a second of real time, and to the
/// share of chunks done whenever the loader completes one. It never moves back.
class LoaderProgressBar : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<LoaderProgressBar>& b);

private:
    engine::Routine FakeProgress();
    void OnChunkLoaded(int step, int total);

    engine::Ref<engine::Image> _progressBar;
    float _fakePreloadFactor = 0.1f;
};

}  // namespace Vexmoor
