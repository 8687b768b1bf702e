/*
 * Runs a ServiceLoader over small JSON step templates and checks the order of its progress
 * reports, the objects it leaves behind and the analytics it sends. StepGame registers the
 * component types, writes the templates and feeds the loader's three events into one string, so a
 * whole run can be compared as text. Time is advanced by hand through StepSeconds, which puts a
 * check on either side of a step's time limit. The last test drives a ServiceLoadingStep by
 * itself, without a loader.
 */
#include "framework/loading/service_loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/register_types.h"
#include "framework/register_types.h"
#include "tests/analytics/recording_analytics.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

/// Remembers the template its object was made from.
class TemplateAware : public engine::Component, public IServiceTemplateHandler {
public:
    std::string made;
    void AttachOriginalTemplate(const std::string& address) override { made = address; }
    static void Describe(engine::TypeBuilder<TemplateAware>& b) { b.Field("made", &TemplateAware::made); }
};

struct StepGame {
    StepGame() {
        RegisterFrameworkTypes(t.app->Types());
        Analytics::RegisterAnalyticsTypes(t.app->Types());
        t.app->Types().Register<TemplateAware>();
        t.app->Types().Register<Analytics::Testing::RecordingAnalytics>();
        // The recorder arrives inside the first template, so it already exists while that step is
        // still waiting for its time limit.
        t.files.Put("assets/Steps/First.json",
                    R"({"name": "First", "components": [{"type": "ServiceLoadingStep", "InitTimelimit": 0.2},
                                                        {"type": "RecordingAnalytics"}]})");
        t.files.Put("assets/Steps/Second.json",
                    R"({"name": "Second", "components": [{"type": "ServiceLoadingStep", "InitTimelimit": 0.2}]})");
        t.files.Put("assets/Steps/Late.json", R"({"name": "Late", "components": [{"type": "TemplateAware"}]})");
    }
    // The holder stays inactive until the lists and subscriptions are in place. Activation raises
    // the first progress event inside SetActive(true), before the caller steps a frame, so a later
    // subscription would miss "s0/2 ".
    ServiceLoader* Start(std::vector<std::string> sync, std::vector<std::string> async) {
        engine::Object* holder = engine::Object::Create("Loader");
        holder->SetActive(false);
        loader = holder->AddComponent<ServiceLoader>();
        loader->syncLoadingSteps = std::move(sync);
        loader->asyncLoadingSteps = std::move(async);
        // The index counts finished steps and runs from 0 up to the total, so two steps leave
        // three marks: s0/2, s1/2, s2/2.
        loader->OnSyncStepLoadingEvent.Subscribe(loader->GetLifetime(), [this](int i, int n) {
            steps += "s" + std::to_string(i) + "/" + std::to_string(n) + " ";
        });
        loader->OnAsyncStepLoadingEvent.Subscribe(loader->GetLifetime(), [this](int i, int n) {
            steps += "a" + std::to_string(i) + "/" + std::to_string(n) + " ";
        });
        loader->OnLoadingCompletedEvent.Subscribe(loader->GetLifetime(), [this] { steps += "done"; });
        holder->SetActive(true);
        return loader;
    }
    // The method may share its name with the namespace, because a name before :: is looked up
    // among namespaces and types, not functions.
    static Analytics::Testing::RecordingAnalytics* Analytics() {
        return dynamic_cast<Analytics::Testing::RecordingAnalytics*>(ServiceLocator::Get<Analytics::IAnalyticsManager>(true));
    }

    test::TestApp t;
    ServiceLoader* loader = nullptr;
    std::string steps;
};

TEST(ServiceLoader, SyncStepsWaitForCompletionThenAsyncStepsComeOneAFrame) {
    StepGame game;
    game.Start({"Steps/First", "Steps/Second"}, {"Steps/Late"});
    EXPECT_EQ(game.steps, "s0/2 ");
    game.t.StepSeconds(0.15);
    EXPECT_EQ(game.steps, "s0/2 ");  // the first step has not timed out yet
    // One second covers both limits of 0.2 s, which run one after the other, and the frames of the
    // async part.
    game.t.StepSeconds(1);
    EXPECT_EQ(game.steps, "s0/2 s1/2 s2/2 a0/1 a1/1 done");
    const auto errors = game.t.log.Lines(base::LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "WARNING - ServiceLoader is deprecated! Use Loader instead"), 3);

    ASSERT_EQ(game.loader->GetObject().ChildCount(), 3u);  // the services stay under the loader
    auto* late = game.loader->GetObject().Child(2)->GetComponent<TemplateAware>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->made, "Steps/Late");

    auto* analytics = game.Analytics();
    ASSERT_NE(analytics, nullptr);
    ASSERT_EQ(analytics->events.size(), 4u);
    EXPECT_EQ(analytics->events[0], "vx_loading_start 0");
    EXPECT_EQ(analytics->events[1], "vx_loading_step 0 pr_step=First");
    EXPECT_EQ(analytics->events[2], "vx_loading_step 0 pr_step=Second");
    // Only the start of this event is compared, so what follows the name may vary between runs.
    EXPECT_TRUE(analytics->events[3].starts_with("vx_loading_end "));
}

TEST(ServiceLoader, WithNoStepsItGoesStraightToTheFinalActionsAndSendsNothing) {
    StepGame game;
    game.Start({}, {});
    // An empty list still raises its 0/0 mark, so listeners hear from both phases.
    EXPECT_EQ(game.steps, "s0/0 a0/0 done");
    EXPECT_TRUE(game.t.log.Contains("ServiceLoader: finalActions"));
}

TEST(ServiceLoader, AStepCompletesOnceAndForgetsItsListeners) {
    test::TestApp t;
    auto* step = engine::Object::Create("Step")->AddComponent<ServiceLoadingStep>();
    step->InitTimelimit = 0;
    int completions = 0;
    step->Completed.Subscribe(step->GetLifetime(), [&] { ++completions; });
    t.StepSeconds(10);
    EXPECT_FALSE(step->IsCompleted());  // no limit: it waits for its actions
    step->CompleteStep("services ready");
    step->CompleteStep();
    EXPECT_TRUE(step->IsCompleted());
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Vexmoor::Testing
