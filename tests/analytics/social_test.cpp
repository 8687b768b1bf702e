/*
 * Checks push registration, Facebook login and the share button against sandbox SDKs that record
 * what they are asked. Each test prepares stored preferences, sandbox files or answer rules first,
 * then creates the components, steps the app and compares the records, preferences and button
 * states. The push tests depend on two gates, the player's consent and the availability of the
 * Firebase dependencies. SocialApp adds the Facebook manager and its two buttons to the consent
 * app. The share test builds its own app with a share sheet plugged into the platform.
 */
#include <gtest/gtest.h>

#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/social/facebook_manager.h"
#include "analytics/social/firebase_cloud_messaging_manager.h"
#include "analytics/social/share_button.h"
#include "sandbox/sandbox_share_sheet.h"
#include "tests/analytics/recording_analytics.h"
#include "engine/ui/selectable.h"
#include "framework/network/network_manager.h"
#include "tests/analytics/consent_app.h"

namespace consenttest {
namespace {

using Vexmoor::FirebaseSDK::FirebaseDependencies;
using Status = FirebaseDependencies::DependencyStatus;

TEST(Push, RegistrationWaitsForConsentAndTheTokenGoesToUninstallTrackingOnly) {
    // Both orders must end with the same single token; they differ in whether consent is there
    // before the manager starts or comes from the popup while it is already waiting.
    for (const bool consentedBefore : {true, false}) {
        SCOPED_TRACE(consentedBefore ? "consent given at an earlier start" : "consent given now");
        ConsentApp c;
        c.Terms(1);
        // The stored version equals the 1 passed to Terms above, so this start counts as already
        // accepted and shows no popup to answer.
        if (consentedBefore) engine::Prefs::SetInt("VERSION_TOS", 1);
        FirebaseDependencies::SetStatus(Status::Available);
        auto* gdpr = c.StartConsent();
        engine::Object::Create("Push")->AddComponent<Vexmoor::FirebaseSDK::FirebaseCloudMessagingManager>();
        c.t.Step();
        EXPECT_EQ(c.messaging->registrationOnInit, consentedBefore);
        c.t.StepSeconds(2);
        // Two seconds pass without an answer, so a missing token here shows that the manager is
        // held by consent and is not merely slow.
        EXPECT_EQ(c.appsFlyer->uninstallTokens.size(), consentedBefore ? 1u : 0u);
        if (!consentedBefore) {
            auto* popup = c.Popups().GetCurrentPopup();
            ASSERT_NE(popup, nullptr);
            // No frame is stepped after the press, so both the registration flag and the token
            // below must come from within this call.
            popup->GetObject().Find("Panel/Dialog/Accept")->GetComponent<engine::Button>()->Press();
            EXPECT_TRUE(gdpr->IsLoaded());
            EXPECT_TRUE(c.messaging->registrationOnInit) << "in the frame of the answer";
        }
        ASSERT_EQ(c.appsFlyer->uninstallTokens.size(), 1u);
        const std::string token = c.appsFlyer->uninstallTokens.front();
        EXPECT_TRUE(c.t.log.Contains("Received Registration Token"));
        EXPECT_FALSE(c.t.log.Contains(token)) << "the token is never logged";
        c.messaging->Deliver("sender-7");
        EXPECT_TRUE(c.t.log.Contains("Received a new message from: sender-7"));
    }
}

// Two runs bracket the last retry: in the first the dependencies appear just before it, in the
// second after it.
TEST(Push, WithoutTheSdksDependenciesItGivesUpSilentlyAfterFiveRetries) {
    ConsentApp c;
    c.Terms(0);
    // The status is set by a static call and not on the app, so it is put in place before the
    // manager is created.
    FirebaseDependencies::SetStatus(Status::UnavailableUpdating);
    c.StartConsent();
    engine::Object::Create("Push")->AddComponent<Vexmoor::FirebaseSDK::FirebaseCloudMessagingManager>();
    // Retries come about a second apart, so 4.5 s uses up four of them and leaves the fifth for
    // the next second.
    c.t.StepSeconds(4.5);
    FirebaseDependencies::SetStatus(Status::Available);
    c.t.StepSeconds(1);  // the fifth retry finds them
    EXPECT_EQ(c.appsFlyer->uninstallTokens.size(), 1u);

    ConsentApp late;
    late.Terms(0);
    FirebaseDependencies::SetStatus(Status::UnavailableUpdating);
    late.StartConsent();
    engine::Object::Create("Push")->AddComponent<Vexmoor::FirebaseSDK::FirebaseCloudMessagingManager>();
    // Six seconds go past the fifth retry, so the status that turns Available afterwards is never
    // looked at, even with three more seconds to run.
    late.t.StepSeconds(6);
    FirebaseDependencies::SetStatus(Status::Available);
    late.t.StepSeconds(3);
    EXPECT_TRUE(late.messaging->registrationOnInit) << "consent is handled on every attempt";
    EXPECT_TRUE(late.appsFlyer->uninstallTokens.empty());
    for (const auto& line : late.t.log.Lines(base::LogLevel::Warning)) {
        // The records of this bare test have no remote configuration to ask; nothing else may complain.
        EXPECT_NE(line.find("IRemoteConfigManager"), std::string::npos) << line;
    }
}

struct SocialApp : ConsentApp {
    Vexmoor::Facebook::FacebookManager* manager = nullptr;
    engine::Object* login = nullptr;
    engine::Object* logout = nullptr;

    explicit SocialApp(const test::TempFiles* from = nullptr) : ConsentApp(from) {}
    // Kept apart from the constructor so that a test can first set preferences, the stored login
    // and the answer rules, which the manager meets as it starts. The manager gets a frame before
    // the buttons exist, and the buttons get two more to show or hide themselves.
    void Start() {
        engine::Object::Create("NetworkManager")->AddComponent<Vexmoor::NetworkManager>();
        manager = engine::Object::Create("FacebookManager")->AddComponent<Vexmoor::Facebook::FacebookManager>();
        t.Step();
        login = Button<Vexmoor::Facebook::FacebookButtonLogin>("Login");
        logout = Button<Vexmoor::Facebook::FacebookButtonLogout>("Logout");
        t.Step(2);
    }
    // The engine button is added before T, so T finds it on its own object from the start.
    template <typename T>
    engine::Object* Button(const char* name) {
        auto* object = engine::Object::Create(name);
        object->AddComponent<engine::Button>();
        object->AddComponent<T>();
        return object;
    }
    void Click(engine::Object* button) { button->GetComponent<engine::Button>()->Press(); }
};

// The FB_logined preference decides whether a start touches the SDK login; the SDK's own state
// then decides between a token refresh and a new login.
TEST(SocialLogin, AStartLogsInAgainOnlyWhenThePlayerWasLoggedIn) {
    struct Case {
        const char* name;
        int fbLogined;  // -1: absent
        bool sdkStillLoggedIn;
        std::size_t loginsAsked;
        bool loggedIn, loginShown, logoutShown;
    };
    // In the second row the SDK still holds a login, but the stored 0 wins: nothing is asked,
    // nothing is refreshed and the login button shows.
    const Case cases[] = {
        {"never logged in", -1, false, 0, false, true, false},
        {"logged out last time", 0, true, 0, false, true, false},
        {"logged in and still valid", 1, true, 0, true, false, true},
        {"logged in but the SDK forgot", 1, false, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialApp app;
        if (c.fbLogined >= 0) engine::Prefs::SetInt("FB_logined", c.fbLogined);
        if (c.sdkStillLoggedIn) app.t.files.Put("data/sandbox/facebook_login", "token");
        app.Start();
        EXPECT_EQ(app.facebook->loginsAsked.size(), c.loginsAsked);
        if (c.loginsAsked > 0) {
            EXPECT_EQ(app.facebook->loginsAsked[0], (std::vector<std::string>{"public_profile", "user_friends"}));
        }
        // The conditional applies to the whole && expression, so a refresh is expected in the
        // third row and in no other.
        EXPECT_EQ(app.facebook->tokenRefreshes, c.fbLogined == 1 && c.sdkStillLoggedIn ? 1 : 0);
        EXPECT_EQ(app.manager->LoginCompleted, c.loggedIn);
        EXPECT_EQ(app.login->ActiveSelf(), c.loginShown);
        EXPECT_EQ(app.logout->ActiveSelf(), c.logoutShown);
        // Reading with -1 as the default tells an absent key from a stored 0, so the first row
        // also proves that the start wrote nothing.
        EXPECT_EQ(engine::Prefs::GetInt("FB_logined", -1), c.loggedIn ? 1 : c.fbLogined);
    }
}

TEST(SocialLogin, TheButtonsLogInAndOutWithTheNetworkAndAFailedLoginChangesNothing) {
    SocialApp app;
    app.facebook->loginRule = sandbox::AnswerRule::Fail();
    app.Start();
    int failed = 0, completed = 0, authoredActions = 0;
    app.manager->LoginFailed.Subscribe(app.manager, [&] { ++failed; });
    app.manager->InitCompleted.Subscribe(app.manager, [&] { ++completed; });
    app.manager->InitCompletedActions.AddListener(app.manager->GetLifetime(), [&] { ++authoredActions; });
    app.t.device.reachable = false;
    app.Click(app.login);
    EXPECT_TRUE(app.facebook->loginsAsked.empty()) << "no network: nothing is tried";
    app.t.device.reachable = true;
    app.Click(app.login);
    EXPECT_EQ(failed, 1);
    // InitCompleted is raised after a failed login too, so listeners must read LoginCompleted to
    // learn the result.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(authoredActions, 1);
    EXPECT_FALSE(app.manager->LoginCompleted);
    EXPECT_FALSE(engine::Prefs::HasKey("FB_logined"));

    // The answer comes half a second after the request, which separates asking from completing:
    // LoginCompleted must still be false right after Login().
    app.facebook->loginRule = sandbox::AnswerRule::Late(0.5);
    app.manager->Login();
    EXPECT_FALSE(app.manager->LoginCompleted);
    app.t.StepSeconds(1);
    EXPECT_TRUE(app.manager->LoginCompleted);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(engine::Prefs::GetInt("FB_logined"), 1);
    EXPECT_TRUE(app.logout->ActiveSelf());
    EXPECT_FALSE(app.login->ActiveSelf());

    app.Click(app.logout);
    // Logging out stores 0 and keeps the key, unlike the failed login above, which leaves no key
    // at all.
    EXPECT_EQ(engine::Prefs::GetInt("FB_logined"), 0);
    EXPECT_FALSE(app.manager->LoginCompleted);
    EXPECT_FALSE(app.logout->ActiveSelf());
    EXPECT_FALSE(app.facebook->IsLoggedIn());
}

// The preference and the stored token are the same in each case, so the way the SDK start answers
// is the one thing that changes the result.
TEST(SocialLogin, TheSdkStartThatTheAppEventsShareAnswersByItsRuleAndABrokenOneIsLogged) {
    struct Case {
        const char* name;
        sandbox::AnswerRule start;
        bool failing;
        bool readyAtHalfSecond, readyLater;
        std::vector<std::string> journal;
        std::size_t errors;
    };
    // The late row answers after 1 s: it is not ready at the 0.5 s check, but it is at the second
    // one, 1.5 s in. The never row still journals its Init call and logs no error, while the
    // throwing row leaves no journal line and one error.
    const Case cases[] = {
        {"at once", sandbox::AnswerRule::AtOnce(), false, true, true, {R"({"call":"Init"})"}, 0},
        {"late", sandbox::AnswerRule::Late(1), false, false, true, {R"({"call":"Init"})"}, 0},
        {"never", sandbox::AnswerRule::Never(), false, false, false, {R"({"call":"Init"})"}, 0},
        {"throwing", sandbox::AnswerRule::AtOnce(), true, false, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialApp app;
        engine::Prefs::SetInt("FB_logined", 1);
        app.t.files.Put("data/sandbox/facebook_login", "token");
        app.facebook->answers = c.start;
        app.facebook->failing = c.failing;
        app.Start();
        app.t.StepSeconds(0.5);
        EXPECT_EQ(app.manager->LoginCompleted, c.readyAtHalfSecond);
        app.t.StepSeconds(1);
        EXPECT_EQ(app.manager->LoginCompleted, c.readyLater);
        EXPECT_EQ(app.facebook->IsInitialized(), c.readyLater);
        EXPECT_TRUE(app.facebook->loginsAsked.empty()) << "a valid login is only refreshed";
        // The throwing case may have no journal file; value_or turns that into an empty text,
        // which equals the empty list of expected lines.
        const std::string journal = app.t.platform.files->ReadFile(app.facebook->Journal().Path()).value_or("");
        std::string want;
        for (const auto& line : c.journal) want += line + "\n";
        EXPECT_EQ(journal, want);
        EXPECT_EQ(app.t.log.Lines(base::LogLevel::Error).size(), c.errors);
    }
}

}  // namespace
}  // namespace consenttest

namespace sharetest {

/// A click hands the authored link to the share sheet and reports the ask, once each.
TEST(Share, AClickOpensTheSheetWithTheLinkAndReportsTheAsk) {
    // The sheet is declared before the app because the platform keeps a plain pointer to it, and
    // locals are destroyed in reverse order.
    sandbox::SandboxShareSheet sheet;
    test::TestAppOptions options;
    options.configure = [&sheet](platform::Platform& p) { p.shareSheet = &sheet; };
    test::TestApp t(options);
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    Vexmoor::UI::RegisterScreensTypes(t.app->Types());
    Vexmoor::Analytics::RegisterAnalyticsTypes(t.app->Types());
    t.app->Types().Register<Vexmoor::Analytics::Testing::RecordingAnalytics>();
    auto* analytics = engine::Object::Create("Analytics")->AddComponent<Vexmoor::Analytics::Testing::RecordingAnalytics>();
    Vexmoor::ServiceLocator::BindServicesFromComponent(*analytics);
    engine::Object* object = engine::Object::Create("Share");
    // The object is inactive while it is put together, so the share button becomes active with its
    // link already set.
    object->SetActive(false);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<Vexmoor::Social::ShareButton>()->ShareLink = "https://glyphweave.example/play";
    object->SetActive(true);
    t.Step();
    // Events from start-up are dropped here, so the exact comparison at the end covers the press
    // alone.
    analytics->events.clear();
    button->Press();
    ASSERT_EQ(sheet.shared.size(), 1u);
    EXPECT_EQ(sheet.shared[0].text, "https://glyphweave.example/play");
    EXPECT_FALSE(sheet.shared[0].filePath.has_value());
    EXPECT_EQ(analytics->events, std::vector<std::string>{"vx_share_checkout 0"});
}

}  // namespace sharetest
