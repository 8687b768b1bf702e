#include <gtest/gtest.h>

#include "analytics/register_types.h"
#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "sandbox/sandbox_remote_config.h"
#include "tests/support/test_app.h"

namespace Vexmoor::FirebaseSDK::Testing {

/// The provider over the sandbox's stand-in, as the desktop game runs it.
struct RemoteApp {
    test::TestApp t;
    sandbox::LateAnswers* answers = nullptr;
    std::unique_ptr<sandbox::SandboxRemoteConfig> sdk;
    RemoteConfigManagerFirebase* manager = nullptr;

    explicit RemoteApp(std::map<std::string, std::string> served, const test::TestAppOptions& options = {},
                       sandbox::AnswerRule fetch = {}, bool available = true)
        : t(options) {
        Analytics::RegisterAnalyticsTypes(t.app->Types());
        answers = &t.app->AddSystem<sandbox::LateAnswers>();
        sdk = std::make_unique<sandbox::SandboxRemoteConfig>(t.files, "remote.json", *answers, std::move(served));
        sdk->fetch = fetch;
        sdk->available = available;
        RemoteConfigBackend::Current().sdk = sdk.get();
        engine::Object* holder = engine::Object::Create("Remote");
        holder->AddComponent<FirebaseDependencies>();
        manager = holder->AddComponent<RemoteConfigManagerFirebase>();
    }
    ~RemoteApp() { t.app.reset(); }  // before the stand-in it points at
};

TEST(RemoteConfig, ValuesArriveAfterFetchAndActivationAndStayForTheNextStart) {
    auto first = std::make_unique<RemoteApp>(std::map<std::string, std::string>{{"PopupsManager", R"({"ControlTimeScale":true})"}});
    EXPECT_EQ(first->manager->GetValue("PopupsManager"), "");  // nothing checked or activated yet
    first->t.Step();  // the dependency check, then the fetch and activation, which answer at once
    ASSERT_TRUE(first->manager->IsLoaded());
    EXPECT_EQ(first->manager->GetValue("PopupsManager"), R"({"ControlTimeScale":true})");
    EXPECT_TRUE(first->t.log.Contains("FirebaseRemoteConfigManager LoadComplete"));

    test::TestAppOptions again;
    again.filesFrom = &first->t.files;
    RemoteApp next({}, again, sandbox::AnswerRule::Never());
    next.t.Step(2);
    // Before this run's fetch ends, the values activated in the last one answer.
    EXPECT_EQ(next.manager->GetValue("PopupsManager"), R"({"ControlTimeScale":true})");
    EXPECT_FALSE(next.manager->IsLoaded());
}

TEST(RemoteConfig, ALoaderCallingLoadInTheActivationFrameNeedsNoRetry) {
    RemoteApp a(std::map<std::string, std::string>{{"x", "1"}});
    a.manager->Load();  // what the start-up loader does right after enabling its services
    EXPECT_TRUE(a.manager->IsLoaded());
    EXPECT_EQ(a.manager->GetValue("x"), "1");
}

// A provider that the loader owns loads only when asked, except on Android, where it begins as soon
// as the dependencies are there.
TEST(RemoteConfig, OnAndroidTheFetchBeginsBeforeTheLoaderAsks) {
    for (const std::string platformName : {"Android", "Linux"}) {
        SCOPED_TRACE(platformName);
        RemoteApp a(std::map<std::string, std::string>{{"x", "1"}});
        a.t.device.platformName = platformName;
        a.manager->MarkAsLoadedByLoader();
        a.t.Step(2);
        EXPECT_EQ(a.manager->IsLoaded(), platformName == "Android");
    }
}

TEST(RemoteConfig, WithoutItsDependenciesItRetriesFiveTimesThenGivesUp) {
    RemoteApp a({{"x", "1"}}, {}, {}, false);
    a.t.StepSeconds(4.5);
    EXPECT_FALSE(a.t.log.Contains("failed to load"));
    a.t.StepSeconds(2);
    EXPECT_TRUE(a.t.log.Contains("FirebaseRemoteConfigManager failed to load. Play services is not available"));
    EXPECT_EQ(a.manager->GetValue("x"), "");
    EXPECT_FALSE(a.manager->IsLoaded());
}

TEST(RemoteConfig, AFailedFetchIsLoggedAndTheProviderNeverLoads) {
    RemoteApp a({{"x", "1"}}, {}, sandbox::AnswerRule::Fail());
    a.t.StepSeconds(2);
    EXPECT_TRUE(a.t.log.Contains("FirebaseRemoteConfigManager: Fetch encountered an error."));
    EXPECT_FALSE(a.manager->IsLoaded());
}

}  // namespace Vexmoor::FirebaseSDK::Testing
