/*
 * Start-up content is created from two lists of addresses. Each sync step is instantiated under
 * the loader and normally has to raise Completed before the next one starts; async steps follow
 * without waiting for completion, and then the final actions run. With dontWaitNextFrameOnSteps
 * the steps call each other directly; otherwise they set a ready flag, and the Run routine starts
 * the next step when it sees it. The two step indices run from -1 up to their list's size, which
 * marks that list as finished.
 */
#include "framework/loading/service_loader.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/services/service.h"

namespace Vexmoor {
namespace {

/// A template's name: the last part of its address, as its file is named.
std::string TemplateName(const std::string& address) {
    // "ui/steps/Login" gives "Login"; an address without a slash is returned whole.
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

}  // namespace

// ---- ServiceLoadingStep -------------------------------------------------------------------------

void ServiceLoadingStep::Describe(engine::TypeBuilder<ServiceLoadingStep>& b) {
    b.Field("autoCompleteEventOnStart", &ServiceLoadingStep::autoCompleteEventOnStart);
    b.Field("InitTimelimit", &ServiceLoadingStep::InitTimelimit);
    // CompleteStep is overloaded, so the cast picks the version without an argument.
    b.Action<static_cast<void (ServiceLoadingStep::*)()>(&ServiceLoadingStep::CompleteStep)>("CompleteStep");
}

void ServiceLoadingStep::OnFirstFrame() { StartRoutine(Run()); }

engine::Routine ServiceLoadingStep::Run() {
    // Counts down on a copy, so the configured limit stays unchanged. With auto-completion off and
    // a limit of 0 or below, this loop just idles until CompleteStep is called from elsewhere.
    _initTimerlimit = InitTimelimit;
    while (!_completed) {
        if (autoCompleteEventOnStart) {
            CompleteStep();
        } else if (_initTimerlimit > 0) {
            _initTimerlimit -= static_cast<float>(engine::Time::UnscaledDeltaTime());
            if (_initTimerlimit <= 0) CompleteStep();
        }
        co_await engine::NextFrame{};
    }
}

void ServiceLoadingStep::CompleteStep() {
    if (_completed) return;
    // Set before the event is raised, so a listener that calls CompleteStep again returns at once.
    // The event is raised at most once, so listeners have to subscribe before that.
    _completed = true;
    Completed.Raise();
    Completed.Clear();
}

void ServiceLoadingStep::CompleteStep(const std::string& /*reason*/) { CompleteStep(); }

// ---- ServiceLoader ------------------------------------------------------------------------------

void ServiceLoader::Describe(engine::TypeBuilder<ServiceLoader>& b) {
    b.Field("dontWaitNextFrameOnSteps", &ServiceLoader::dontWaitNextFrameOnSteps);
    b.Field("fastDevelopmentMode", &ServiceLoader::fastDevelopmentMode);
    b.Field("syncLoadingSteps", &ServiceLoader::syncLoadingSteps);
    b.Field("asyncLoadingSteps", &ServiceLoader::asyncLoadingSteps);
    b.Field("finalActions", &ServiceLoader::finalActions);
}

void ServiceLoader::OnCreated() {
    base::Log::Info("ServiceLoader: Awake");
    _stopwatch.Start();
    // NextSyncLoadingStep increments first, so starting at -1 makes the first step index 0.
    _syncLoadingStep = -1;
    NextSyncLoadingStep();
}

engine::Object* ServiceLoader::CreateStep(const std::string& address) {
    engine::Object* created = engine::Assets::Current().Instantiate(address, &GetObject());
    if (created == nullptr) return nullptr;
    created->GetTransform().SetLocalPosition({});
    created->GetTransform().SetLocalEulerAngles({});
    // Binding here, before the caller goes on, lets the analytics lookup in NextSyncLoadingStep
    // find a manager that this very step brought along.
    ServiceLocator::BindServicesFromObject(*created);
    return created;
}

// Called once more than there are steps: two steps raise (0, 2), (1, 2) and (2, 2), and the last
// call moves on to the async list. An empty list does so on the first call.
void ServiceLoader::NextSyncLoadingStep() {
    base::Log::Error("WARNING - ServiceLoader is deprecated! Use Loader instead");
    ++_syncLoadingStep;
    const int count = static_cast<int>(syncLoadingSteps.size());
    OnSyncStepLoadingEvent.Raise(_syncLoadingStep, count);
    if (_syncLoadingStep >= count) {
        base::Log::Info("ServiceLoader: SyncLoadingSteps completed");
        _asyncLoadingStep = -1;
        NextAsyncLoadingStep();
        return;
    }
    const std::string& address = syncLoadingSteps[static_cast<std::size_t>(_syncLoadingStep)];
    base::Log::Info("ServiceLoader: NextSyncLoadingStep: {} on {} {}", _syncLoadingStep,
                    base::FormatFloat(_stopwatch.Seconds()), TemplateName(address));
    engine::Object* created = CreateStep(address);
    // In fast mode the editor does not wait for the step to complete, or even for it to exist. It
    // also skips the template hand-over and the analytics below.
    if (engine::Application::Current().Platform().inEditor && fastDevelopmentMode) {
        if (dontWaitNextFrameOnSteps) {
            NextSyncLoadingStep();
        } else {
            _syncLoadingStepReady = true;
        }
        return;
    }
    if (created == nullptr) return;  // the load stops here, as at a step that never completes
    // Completion of this component is what moves the load on; an object without one keeps the load
    // at this step.
    if (auto* step = created->GetComponent<ServiceLoadingStep>()) {
        // Tied to the loader's lifetime because the callback captures this.
        step->Completed.Subscribe(GetLifetime(), [this] { SyncStepCompleted(); });
    }
    AttachOriginalTemplateToInstance(*created, address);
    _analyticsManager = ServiceLocator::Get<Analytics::IAnalyticsManager>(true);
    if (Analytics::IAnalyticsManager* analytics = _analyticsManager.Get()) {
        // Sends the start event once, ahead of the first step event.
        if (!_loadingStartTracked) {
            analytics->CustomEvent("vx_loading_start", 0);
            _loadingStartTracked = true;
        }
        const Analytics::AnalyticsParameters parameters{{"pr_step", TemplateName(address)}};
        analytics->CustomEvent("vx_loading_step", _stopwatch.WholeSeconds(), &parameters);
    }
}

void ServiceLoader::AttachOriginalTemplateToInstance(engine::Object& instance, const std::string& address) {
    for (const auto& component : instance.Components()) {
        // Looks at the components of the instance itself and not at its children; those that do
        // not implement the interface are passed over.
        if (auto* handler = dynamic_cast<IServiceTemplateHandler*>(component.get())) handler->AttachOriginalTemplate(address);
    }
}

// Runs inside the finished step's Completed event. Without the frame wait the next step is
// therefore created within that call; otherwise the flag leaves it to Run.
void ServiceLoader::SyncStepCompleted() {
    if (dontWaitNextFrameOnSteps) {
        NextSyncLoadingStep();
    } else {
        _syncLoadingStepReady = true;
    }
}

void ServiceLoader::NextAsyncLoadingStep() {
    ++_asyncLoadingStep;
    const int count = static_cast<int>(asyncLoadingSteps.size());
    OnAsyncStepLoadingEvent.Raise(_asyncLoadingStep, count);
    if (_asyncLoadingStep < count) {
        const std::string& address = asyncLoadingSteps[static_cast<std::size_t>(_asyncLoadingStep)];
        base::Log::Info("ServiceLoader: NextASyncLoadingStep: {} on {} {}", _asyncLoadingStep,
                        base::FormatFloat(_stopwatch.Seconds()), TemplateName(address));
        // A failed instantiation is skipped here and the list goes on, unlike in the sync list.
        if (engine::Object* created = CreateStep(address)) AttachOriginalTemplateToInstance(*created, address);
        if (dontWaitNextFrameOnSteps) {
            NextAsyncLoadingStep();
        } else {
            _asyncLoadingStepReady = true;
        }
        return;
    }
    base::Log::Info("ServiceLoader: finalActions");
    OnLoadingCompletedEvent.Raise();
    // Stopped after the completion listeners and before the final actions, so the reported time
    // includes the former but not the latter.
    _stopwatch.Stop();
    finalActions.Run();
    // Uses the manager found by the last sync step that got as far as the lookup; this phase does
    // no lookup of its own.
    if (Analytics::IAnalyticsManager* analytics = _analyticsManager.Get()) {
        analytics->CustomEvent("vx_loading_end", _stopwatch.WholeSeconds());
    }
}

void ServiceLoader::OnFirstFrame() { StartRoutine(Run()); }

engine::Routine ServiceLoader::Run() {
    base::Log::Info("ServiceLoader: Start");
    // The steps chain themselves in this mode, so there are no flags to watch.
    if (dontWaitNextFrameOnSteps) co_return;
    const auto syncCount = [this] { return static_cast<int>(syncLoadingSteps.size()); };
    const auto asyncCount = [this] { return static_cast<int>(asyncLoadingSteps.size()); };
    while (_syncLoadingStep < syncCount() || _asyncLoadingStep < asyncCount()) {
        if (_syncLoadingStep < syncCount()) {
            // The flag is cleared before the call because the step may set it again at once, as
            // fast mode does; clearing it afterwards would lose that signal and stall the load.
            // One pass starts at most one step from here.
            if (std::exchange(_syncLoadingStepReady, false)) NextSyncLoadingStep();
        } else if (std::exchange(_asyncLoadingStepReady, false)) {
            NextAsyncLoadingStep();
        }
        co_await engine::NextFrame{};
    }
}

// ---- ServiceLoaderProgressBar -------------------------------------------------------------------

void ServiceLoaderProgressBar::Describe(engine::TypeBuilder<ServiceLoaderProgressBar>& b) {
    b.Field("progressBar", &ServiceLoaderProgressBar::progressBar);
}

void ServiceLoaderProgressBar::OnFirstFrame() {
    // The loader is looked for on the bar's own object; without one the bar is left as it is.
    auto* loader = GetObject().GetComponent<ServiceLoader>();
    if (loader == nullptr) return;
    loader->OnSyncStepLoadingEvent.Subscribe(GetLifetime(), [this](int step, int count) {
        // With no sync steps there is nothing left to wait for: the bar is full.
        if (engine::Image* bar = progressBar.Get()) {
            // The step is the index about to start, which equals the number finished: 1 of 4 gives
            // 0.25 and 4 of 4 fills the bar. Async steps do not move it.
            bar->SetFillAmount(count > 0 ? static_cast<float>(step) / static_cast<float>(count) : 1.0F);
        }
    });
}

}  // namespace Vexmoor
