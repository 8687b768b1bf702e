/*
 * Follows a forgotten player across game starts: what is erased, when the game quits, and when the
 * data lake gets the request. One ConsentApp plays one start, and its files are handed to the next
 * app as the same device. The first test goes through the button and its confirmation under four
 * network conditions; the second calls ForgetMe directly and carries an undelivered request
 * through an offline start, an online one and a new consent. Results are read from the disk, from
 * the requests FakeHttp kept and from the preferences, where a pending request lives as
 * VDLSDK_FORGET_ME and VDLSDK_USER_ID.
 */
#include <gtest/gtest.h>

#include "analytics/consent/gdpr_forget_me_button.h"
#include "analytics/service/adapter_settings.h"
#include "datalake/vdl_impl.h"
#include "analytics/trackers/play_fact_trackers.h"
#include "base/json.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "framework/saves/save_service.h"
#include "tests/analytics/consent_app.h"
#include "ui/popups/message_popup.h"

namespace consenttest {
namespace {

using Vexmoor::POPUP;
using Vexmoor::GDPR::GDPRService;

struct Progress {
    int level = 0;
    static void Describe(engine::TypeBuilder<Progress>& b) { b.Field("level", &Progress::level); }
};

// The same values at each start, so a later app turns to the same data lake as the earlier one.
VexmoorDL::ConfigurationVDL DataLake() {
    VexmoorDL::ConfigurationVDL configuration;
    configuration.environmentKeyDev = "dev-key";
    configuration.environmentKeyLive = "live-key";
    configuration.environmentKey = 1;
    configuration.collectUrl = "https://collect.example.test";
    configuration.engageUrl = "https://engage.example.test";
    return configuration;
}

/// The preference keys as they are on disk.
std::vector<std::string> StoredPrefKeys(test::TempFiles& files) {
    std::vector<std::string> keys;
    const auto text = files.ReadFile(files.PersistentDataPath() + "/prefs.json");
    if (!text) return keys;
    const auto doc = base::Json::Parse(*text);
    if (!doc) return keys;
    for (const auto& [group, members] : doc->Members()) {
        for (const auto& [key, value] : members.Members()) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

/// Everything the data-lake client keeps stored to upload later.
std::string StoredEvents(test::TempFiles& files) {
    std::string all;
    const std::string folder = files.PersistentDataPath() + "/vdlsdk/events";
    for (const auto& name : files.List(folder)) all += files.ReadFile(folder + "/" + name).value_or("");
    return all;
}

struct Road {
    const char* name;
    FakeHttp::Mode network;
    bool dataLakeStarted;
    double atMostSeconds;  // real seconds from the confirmation to the quit
    // Attempts, not deliveries: offline still counts 1.
    int requestsNow;
    // Keys left in the file after the quit, in sorted order as StoredPrefKeys returns them.
    std::vector<std::string> keptKeys;
    int requestsAtNextStart;
};

TEST(ForgetMe, ErasesEverythingAndQuitsAndAnUndeliveredRequestGoesOutAtTheNextStart) {
    const std::vector<std::string> resend = {"VDLSDK_FORGET_ME", "VDLSDK_USER_ID"};
    // Offline quits as fast as online because the failure is an answer too. Only silence uses up
    // the whole waiting time.
    const Road roads[] = {
        {"online", FakeHttp::Mode::Online, true, 0.5, 1, {}, 0},
        {"offline", FakeHttp::Mode::Offline, true, 0.5, 1, resend, 1},
        {"no answer comes", FakeHttp::Mode::Silent, true, GDPRService::kForgetMeQuitWaitSeconds + 0.2, 1, resend, 1},
        // The data lake never heard of this player: nothing is sent, now or later.
        {"no data lake configured", FakeHttp::Mode::Online, false, 0.5, 0, {"VDLSDK_FORGET_ME"}, 0},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ConsentApp first;
        first.http.mode = road.network;
        first.Terms(1);
        engine::Prefs::SetInt("VERSION_TOS", 1);
        // A preference that has nothing to do with consent, to show that the erasing is not
        // limited to the consent keys.
        engine::Prefs::SetInt("sessionsCount", 3);
        first.StartConsent();
        auto* saves = engine::Object::Create("SaveService")->AddComponent<Vexmoor::Saves::SaveService>();
        auto* timer = engine::Object::Create("Trackers")->AddComponent<Vexmoor::Analytics::AnalyticsTimerTracker>();
        first.t.Step(3);
        ASSERT_TRUE(saves->IsLoaded());
        Progress progress{12};
        saves->RegisterAndLoad("progress", progress);
        saves->Save(true);
        ASSERT_TRUE(first.t.files.Exists(first.t.files.PersistentDataPath() + "/save.json"));
        if (road.dataLakeStarted) {
            VexmoorDL::VDL::Instance()->StartSDK(DataLake());
            // Gives the client something of this player's, so that the check for stored events
            // after the quit has a meaning.
            VexmoorDL::VDL::Instance()->RecordEvent("levelUp").Run();
            first.t.Step();
        }
        // The id exists only once the client has started, which the next line confirms for each
        // road.
        const std::string userId = VexmoorDL::VDL::Instance()->UserID().value_or("");
        ASSERT_EQ(userId.empty(), !road.dataLakeStarted);
        int forgotten = 0;
        const base::Lifetime listener;
        GDPRService::UserForgetedEvent().Subscribe(listener, [&] { ++forgotten; });

        auto* buttonObject = engine::Object::Create("ForgetMeButton");
        buttonObject->AddComponent<engine::Button>();
        buttonObject->AddComponent<Vexmoor::GDPR::GDPRForgetMeButton>();
        first.t.Step();
        buttonObject->GetComponent<engine::Button>()->Press();
        first.t.StepSeconds(1);
        auto* confirmation = first.Popups().GetCurrentPopup<Vexmoor::UI::MessagePopup>();
        ASSERT_NE(confirmation, nullptr);
        EXPECT_TRUE(first.Popups().IsPopupShowing(POPUP::GDPRForget));
        confirmation->GetObject().Find("Panel/Dialog/Accept")->GetComponent<engine::Button>()->Press();
        const double confirmedAt = engine::Time::RealtimeSinceStartup();
        // Erased on disk at once, should the game be ended while it waits for the request.
        EXPECT_EQ(StoredPrefKeys(first.t.files), road.dataLakeStarted ? resend : std::vector<std::string>{"VDLSDK_FORGET_ME"});
        EXPECT_FALSE(first.t.files.Exists(first.t.files.PersistentDataPath() + "/save.json"));
        while (!first.t.app->QuitRequested() && engine::Time::RealtimeSinceStartup() - confirmedAt < 10) first.t.Step();
        // The loop above gives up after 10 seconds, so a quit that never comes fails here instead
        // of hanging the test.
        ASSERT_TRUE(first.t.app->QuitRequested());
        const double waited = engine::Time::RealtimeSinceStartup() - confirmedAt;
        EXPECT_LE(waited, road.atMostSeconds);
        if (road.network == FakeHttp::Mode::Silent) {
            EXPECT_GE(waited, GDPRService::kForgetMeQuitWaitSeconds - 0.05) << "quit waits for the request";
        }
        EXPECT_EQ(forgotten, 1);
        EXPECT_EQ(first.http.ForgetMeRequests(), road.requestsNow);
        // Checked on all roads, so the outside SDKs must be told even when the data lake was never
        // started.
        EXPECT_EQ(first.mediation->HasUserConsent(), false);
        EXPECT_TRUE(first.appsFlyer->stopped);
        EXPECT_FALSE(first.facebook->advertiserIdCollection);
        EXPECT_FALSE(first.t.files.Exists(first.t.files.PersistentDataPath() + "/tervane_user_id"));
        EXPECT_EQ(first.analytics->Count("vx_gdpr_forget_click"), 1);
        EXPECT_EQ(first.analytics->Count("vx_gdpr_forgeted"), 1);

        // What still runs before and at quit writes nothing of the player's back.
        timer->OnPauseChanged(true);
        engine::Prefs::SetInt("sessionsCount", 4);
        progress.level = 13;
        // The same call wrote save.json at once before the player was forgotten; now it must leave
        // no file.
        saves->Save(true);
        first.t.Quit();
        EXPECT_FALSE(first.t.files.Exists(first.t.files.PersistentDataPath() + "/save.json"));
        EXPECT_EQ(StoredPrefKeys(first.t.files), road.keptKeys);
        EXPECT_EQ(StoredEvents(first.t.files), "") << "no event of the player stays on the device";

        // This app's network is online by default, whatever the road was, so a request left over
        // can be delivered now.
        ConsentApp next(&first.t.files);
        next.Terms(1);
        // VERSION_TOS was erased with the rest, so the missing version is below 1 and the service
        // asks again.
        next.StartConsent();
        EXPECT_TRUE(next.Popups().IsPopupShowing(POPUP::GDPR)) << "the consent popup is back";
        VexmoorDL::VDL::Instance()->StartSDK(DataLake());
        next.t.Step(2);
        EXPECT_EQ(next.http.ForgetMeRequests(), road.requestsAtNextStart);
        for (const auto& request : next.http.requests) {
            // Other requests may go out as well; only those that ask to forget must carry the old
            // id.
            if (request.body.find("vdlForgetMe") == std::string::npos) continue;
            EXPECT_NE(request.body.find(userId), std::string::npos) << "the request names the forgotten player";
        }
        // The mark appears when the client started here delivers a leftover request. Online, the
        // request was answered in the first run and no mark was kept.
        EXPECT_EQ(engine::Prefs::HasKey("VDLSK_FORGOTTEN"), road.requestsAtNextStart > 0);
    }
}

TEST(ForgetMe, AnUndeliveredRequestArrivesAtTheNextStartThatReachesTheDataLakeBeforeConsentIsGiven) {
    // Stands for the device: it outlives the apps and takes over their files after each quit.
    test::TempFiles files;
    std::string userId;
    {
        // Forgotten while the data lake could not be reached.
        ConsentApp first;
        first.http.mode = FakeHttp::Mode::Offline;
        first.Terms(1);
        engine::Prefs::SetInt("VERSION_TOS", 1);
        first.StartConsent();
        VexmoorDL::VDL::Instance()->StartSDK(DataLake());
        first.t.Step();
        userId = VexmoorDL::VDL::Instance()->UserID().value_or("");
        GDPRService::ForgetMe();
        // At most 600 frames, so a missing quit ends in the failed assertion below.
        for (int i = 0; i < 600 && !first.t.app->QuitRequested(); ++i) first.t.Step();
        ASSERT_TRUE(first.t.app->QuitRequested());
        first.t.Quit();
        // Copied after Quit, so that it includes whatever is written on the way out.
        files.CopyFrom(first.t.files);
    }
    ASSERT_FALSE(userId.empty());
    // The order matters: the offline start must leave the request pending in `files` for the
    // online one to deliver.
    for (const auto network : {FakeHttp::Mode::Offline, FakeHttp::Mode::Online}) {
        SCOPED_TRACE(network == FakeHttp::Mode::Online ? "the data lake is reached" : "still unreachable");
        ConsentApp next(&files);
        next.http.mode = network;
        next.Terms(1);
        const auto lake = DataLake();
        // The test does not call StartSDK here. The request has to go out from the consent start
        // alone, which needs these settings beforehand.
        Vexmoor::Analytics::AdapterSettings::Current().dataLake = {lake.collectUrl, lake.engageUrl, lake.environmentKeyDev,
                                                                  lake.environmentKeyLive, ""};
        next.StartConsent();
        next.t.Step(3);
        ASSERT_TRUE(next.Popups().IsPopupShowing(POPUP::GDPR)) << "the player has not consented again";
        ASSERT_EQ(next.http.ForgetMeRequests(), 1);
        EXPECT_NE(next.http.requests.back().body.find(userId), std::string::npos) << "it names the forgotten player";
        const bool delivered = network == FakeHttp::Mode::Online;
        // Offline the two request keys stay for another try; online they are gone. VDLSK_FORGOTTEN
        // is expected in neither case, unlike in the test above, where the test starts the client
        // itself.
        for (const char* key : {"VDLSDK_FORGET_ME", "VDLSDK_USER_ID", "VDLSK_FORGOTTEN"})
            EXPECT_EQ(engine::Prefs::HasKey(key), !delivered && std::string(key) != "VDLSK_FORGOTTEN") << key;
        next.t.Quit();
        files.CopyFrom(next.t.files);
        if (!delivered) continue;

        // Consent given again: the client tracks the new player.
        ConsentApp after(&files);
        after.Terms(1);
        after.StartConsent();
        after.Popups().GetCurrentPopup()->GetObject().Find("Panel/Dialog/Accept")->GetComponent<engine::Button>()->Press();
        after.t.Step();
        // Started only after the accept, with the request already delivered, so no further one may
        // be sent.
        VexmoorDL::VDL::Instance()->StartSDK(DataLake());
        after.t.Step(2);
        EXPECT_EQ(after.http.ForgetMeRequests(), 0);
        EXPECT_NE(std::dynamic_pointer_cast<VexmoorDL::VDLImpl>(VexmoorDL::VDL::Instance()->Delegated()), nullptr);
        // A missing id falls back to the old one, so the check fails for no id as well as for the
        // same id.
        EXPECT_NE(VexmoorDL::VDL::Instance()->UserID().value_or(userId), userId);
    }
}

}  // namespace
}  // namespace consenttest
