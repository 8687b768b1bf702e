/*
 * Sets up a headless game for tests of consent and of forgetting a player, with sandboxes for the
 * outside SDKs and a network whose answers the test picks. Building a ConsentApp registers the
 * types, installs the engine systems and hands the sandboxes to the game code through static
 * accessors. A test then writes the record with Terms, sets any preferences and calls
 * StartConsent, which creates the services and runs the frame in which the consent service decides
 * whether to ask. FakeHttp keeps the requests for counting afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/consent/gdpr_service.h"
#include "analytics/register_types.h"
#include "analytics/service/outside_sdks.h"
#include "datalake/vdl.h"
#include "engine/prefs/prefs.h"
#include "engine/register_types.h"
#include "framework/register_types.h"
#include "platform/http.h"
#include "sandbox/analytics_sdk_sandboxes.h"
#include "sandbox/late_answers.h"
#include "sandbox/sandbox_mediation.h"
#include "sandbox/sandbox_messaging.h"
#include "sandbox/tervane_sandbox.h"
#include "tests/support/test_app.h"
#include "tests/ui/ui_app.h"
#include "ui/register_types.h"

namespace consenttest {

/// The analytics service as far as these tests look: custom events and achievements, in order.
class Analytics : public uitest::FakeAnalytics {
public:
    // Achievements go into the same list as custom events, so a test can check the order between
    // the two.
    void AchievementUnlocked(const std::string& id, P) override { events.push_back("vx_achievement:" + id); }
    static void Describe(engine::TypeBuilder<Analytics>& b) { b.Base<uitest::FakeAnalytics>(); }
};

/// An HTTP client on the device that is online, offline, or whose answers never come.
class FakeHttp : public platform::IHttpClient {
public:
    enum class Mode { Online, Offline, Silent };
    Mode mode = Mode::Online;
    // Filled in all modes, so it holds attempts and not deliveries: an offline request is here as
    // well.
    std::vector<platform::HttpRequest> requests;

    // Online and offline, the transfer is already finished when the caller receives it. In Silent
    // mode it is returned unfinished and stays so.
    std::shared_ptr<platform::HttpTransfer> Start(platform::HttpRequest request) override {
        requests.push_back(request);
        auto transfer = std::make_shared<Transfer>();
        if (mode == Mode::Online) transfer->Answer(200);
        if (mode == Mode::Offline) transfer->Answer(0);
        return transfer;
    }
    // Recognises the requests by their body text and counts failed ones too.
    int ForgetMeRequests() const {
        int n = 0;
        for (const auto& r : requests) n += r.body.find("vdlForgetMe") != std::string::npos ? 1 : 0;
        return n;
    }

private:
    struct Transfer : platform::HttpTransfer {
        // Status 0 means that no server answered and brings an error text; 200 leaves the error as
        // it was.
        void Answer(int status) {
            platform::HttpResponse response;
            response.status = status;
            if (status == 0) response.error = "no network";
            Finish(response);
        }
        void Cancel() override {}
        float Progress() const override { return 0; }
    };
};

/// A headless game over a temporary asset folder (searched first) and the shipped assets, with the
/// outside SDKs' stand-ins, a fake network, and the services that consent needs.
struct ConsentApp {
    // Must stay above `t`, whose options take its address: members are built in this order and
    // destroyed in reverse. The sandboxes stand below `t` for the same reason, as some are built
    // on its files.
    FakeHttp http;
    test::TestApp t;
    std::unique_ptr<sandbox::SandboxMediation> mediation;
    std::unique_ptr<sandbox::AppsFlyerSandbox> appsFlyer;
    std::unique_ptr<sandbox::FacebookSandbox> facebook;
    std::unique_ptr<sandbox::SandboxMessaging> messaging;
    std::unique_ptr<sandbox::TervaneSandbox> tervane;
    sandbox::LateAnswers* answers = nullptr;
    // Null until StartConsent creates it.
    Analytics* analytics = nullptr;

    // Pass the files of an earlier app to play the next start on the same device; with null there
    // is no earlier start.
    explicit ConsentApp(const test::TempFiles* filesFrom = nullptr) : t(Options(filesFrom, &http)) {
        engine::RegisterEngineTypes(t.app->Types());
        Vexmoor::RegisterFrameworkTypes(t.app->Types());
        Vexmoor::UI::RegisterScreensTypes(t.app->Types());
        Vexmoor::Analytics::RegisterAnalyticsTypes(t.app->Types());
        VexmoorDL::RegisterDataLakeTypes(t.app->Types());
        t.app->Types().Register<uitest::FakeAnalytics>();
        t.app->Types().Register<Analytics>();
        engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_BUILD_ASSETS, GLYPHWEAVE_SOURCE_ASSETS});
        answers = &t.app->AddSystem<sandbox::LateAnswers>();
        mediation = std::make_unique<sandbox::SandboxMediation>(*answers);
        appsFlyer = std::make_unique<sandbox::AppsFlyerSandbox>(t.files, *answers);
        facebook = std::make_unique<sandbox::FacebookSandbox>(t.files, *answers);
        messaging = std::make_unique<sandbox::SandboxMessaging>(*answers);
        tervane = std::make_unique<sandbox::TervaneSandbox>(t.files, *answers, [](const std::string&, base::Decimal) { return 0; });
        auto& sdks = Vexmoor::OutsideSdks::Current();
        sdks.mediation = mediation.get();
        sdks.appsFlyer = appsFlyer.get();
        sdks.facebook = facebook.get();
        sdks.messaging = messaging.get();
        VexmoorDL::VDL::SetTervane(tervane.get());
    }

    /// The records of the consent service; versionTos as given.
    void Terms(int versionTos, int toggleActive = 0, int toggleChecked = 0) {
        t.files.Put("assets/ServiceConfigs/GDPRService.json",
                    "{\"versionTos\": " + std::to_string(versionTos) + ", \"eighteenToggleActive\": " +
                        std::to_string(toggleActive) + ", \"eighteenToggleChecked\": " + std::to_string(toggleChecked) + "}");
    }
    /// Analytics and the popup service, then the consent service, each on its own object; one frame.
    Vexmoor::GDPR::GDPRService* StartConsent() {
        analytics = engine::Object::Create("Analytics")->AddComponent<Analytics>();
        engine::Object::Create("PopupsManager")->AddComponent<Vexmoor::UI::PopupsManager>();
        auto* gdpr = engine::Object::Create("GDPRService")->AddComponent<Vexmoor::GDPR::GDPRService>();
        // After this frame the service has either loaded or put up its popup.
        t.Step();
        return gdpr;
    }
    // Valid only after StartConsent, which creates the popup service; the result of Get is used
    // unchecked.
    Vexmoor::UI::IPopupsManager& Popups() { return *Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>(); }

    static test::TestAppOptions Options(const test::TempFiles* filesFrom, platform::IHttpClient* http) {
        test::TestAppOptions options;
        // The constructor registers the engine types and installs the systems itself, with its own
        // asset folders.
        options.engine = false;
        options.filesFrom = filesFrom;
        options.http = http;
        return options;
    }
};

}  // namespace consenttest
