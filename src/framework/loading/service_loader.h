#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/records/describe.h"
#include "engine/ui/image.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/loading/loader.h"

namespace Vexmoor {

/// One step of the older step loader, on the step's template: it completes when its own
/// scene-wired actions say so, at its first frame when asked to, or after its time limit.
class ServiceLoadingStep : public engine::Component {
public:
    base::Event<> Completed;
    bool autoCompleteEventOnStart = false;
    /// Seconds of real time after which the step completes by itself; 0 or below: never.
    float InitTimelimit = 5;

    void OnFirstFrame() override;
    void CompleteStep();
    void CompleteStep(const std::string& reason);
    bool IsCompleted() const { return _completed; }

    static void Describe(engine::TypeBuilder<ServiceLoadingStep>& b);

private:
    engine::Routine Run();

    float _initTimerlimit = 0;
    bool _completed = false;
};

/// The older start-up loader, kept beside `Loader`: it makes the services from templates, the
/// sync steps one after another, each waiting for its step to complete, then the async steps one
/// a frame, then runs its final actions.
class ServiceLoader : public engine::Component {
public:
    /// (step index, sync step count)
    base::Event<int, int> OnSyncStepLoadingEvent;
    /// (step index, async step count)
    base::Event<int, int> OnAsyncStepLoadingEvent;
    base::Event<> OnLoadingCompletedEvent;
    bool dontWaitNextFrameOnSteps = false;
    /// In the authoring tool only: sync steps are not waited for.
    bool fastDevelopmentMode = false;
    /// Template addresses.
    std::vector<std::string> syncLoadingSteps;
    std::vector<std::string> asyncLoadingSteps;
    engine::ActionList finalActions;

    void OnCreated() override;
    void OnFirstFrame() override;

    static void Describe(engine::TypeBuilder<ServiceLoader>& b);

private:
    void NextSyncLoadingStep();
    void NextAsyncLoadingStep();
    /// Tells every component of a created step that wants to know it which template it came from.
    static void AttachOriginalTemplateToInstance(engine::Object& instance, const std::string& address);
    void SyncStepCompleted();
    engine::Object* CreateStep(const std::string& address);
    engine::Routine Run();

    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    int _syncLoadingStep = -1;
    bool _syncLoadingStepReady = false;
    int _asyncLoadingStep = -1;
    bool _asyncLoadingStepReady = false;
    LoadingStopwatch _stopwatch;
    bool _loadingStartTracked = false;
};

/// Fills a bar to the share of the step loader's sync steps begun.
class ServiceLoaderProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> progressBar;

    void OnFirstFrame() override;

    static void Describe(engine::TypeBuilder<ServiceLoaderProgressBar>& b);
};

}  // namespace Vexmoor
