/*
 * Starts a headless application at a chosen version, with a project configuration written for the
 * test, and checks what the version audit does to start-up. The fixture writes the files, loads
 * the start scene and runs two seconds of frames; its tests then look for the update popup and the
 * active scene. Below the minimum version start-up is held, below the released version it waits
 * for an answer, and otherwise it goes on. Plain tests around the fixture pin version parsing, the
 * configuration, the version label and the store link.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "framework/loading/loader.h"
#include "support/version/app_version_text.h"
#include "support/version/client_version.h"
#include "support/version/project_config.h"
#include "support/version/update_client_version_popup.h"
#include "tests/support_tools/support_app.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Testing {

using Support::ClientVersion;
using Support::UpdateClientVersionPopup;

// Parts are compared as numbers, so 1.9 comes before 1.10 although the text sorts the other way.
// When one version is the beginning of the other, the shorter is the older: 1.2 before 1.2.0.
// Spaces around the text are dropped.
TEST(ClientVersion, ComparesDottedNumbersPartByPartAndRefusesAnythingElse) {
    struct Order {
        const char *older, *newer;
    };
    for (const Order& c : {Order{"1.4.0", "1.5"}, Order{"1.2", "1.2.0"}, Order{"1.9", "1.10"}, Order{"0.9.9.9", "1.0"},
                           Order{"2.0.0", "2.0.0.1"}, Order{" 1.5.0 ", "1.6.0"}}) {
        const auto older = ClientVersion::Parse(c.older), newer = ClientVersion::Parse(c.newer);
        ASSERT_TRUE(older && newer) << c.older << " " << c.newer;
        EXPECT_LT(*older, *newer) << c.older << " " << c.newer;
    }
    EXPECT_EQ(ClientVersion::Parse("1.6.0"), ClientVersion::Parse("1.6.0"));
    // Two to four parts of plain digits are accepted. A single part, a fifth part, an empty part,
    // a sign or a letter gives no version, and neither does a part as large as 99999999999.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1.a", "1..2", "-1.2", "1.2-beta", "1.+2", "v1.2", "1.2.", "99999999999.1"}) {
        EXPECT_FALSE(ClientVersion::Parse(bad)) << '"' << bad << '"';
    }
}

/// A start scene with the popup service, the project configuration and the audit, each chunk
/// ending at a marker; the audit's marker waits without a limit, as the shipped one does.
struct AuditStartUp : ::testing::Test {
    std::unique_ptr<SupportApp> app;

    // Splices `stores` into the configuration as raw JSON. The files must be in place before the
    // scene loads, since the scene and its index are among them. Two seconds of frames are enough
    // for a start-up that nothing holds to reach Game.
    void Start(const std::string& version, const std::string& stores) {
        app = std::make_unique<SupportApp>(SupportApp::Options{.version = version});
        test::TempFiles& files = app->t.files;
        files.Put("assets/scenes/index.json", R"({"scenes": ["Start", "Game"]})");
        files.Put("assets/scenes/Game.json", R"({"objects": [{"name": "Board"}]})");
        files.Put("assets/ServiceConfigs/ProjectConfig.json",
                  R"({"SupportEmail": " help@example.org ", "StoresConfigs": )" + stores + "}");
        files.Put("assets/scenes/Start.json", R"({"objects": [
            {"name": "Entry", "components": [{"type": "ProjectEntryPoint", "entryPointObject": "Content"}]},
            {"name": "Content", "active": false, "children": [
              {"name": "Loader", "components": [{"type": "Loader", "_nextSceneAutoLoad": true}], "children": [
                {"name": "PopupsManager", "active": false, "components": [{"type": "PopupsManager"}]},
                {"name": "ProjectConfig", "active": false, "components": [{"type": "ProjectConfig"}]},
                {"name": "Wait", "active": false, "components": [{"type": "LoaderWait", "timeLimit": 5}]},
                {"name": "Audit", "active": false, "components": [{"type": "AuditClientVersionService"}]},
                {"name": "Wait: version audit", "active": false, "components": [{"type": "LoaderWait", "timeLimit": 0}]}
              ]}]}]})");
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene(0));
        app->t.StepSeconds(2);
    }
    // Game is the second name in index.json, hence build index 1.
    bool InGame() { return engine::World::Current().ActiveScene().buildIndex == 1; }
    // Gives null when there is no popup service as well as when no popup of this type is current.
    UpdateClientVersionPopup* Popup() {
        auto* popups = ServiceLocator::Get<UI::IPopupsManager>();
        return popups ? popups->GetCurrentPopup<UpdateClientVersionPopup>() : nullptr;
    }
    // Needs an open popup, because the search starts from the popup's own object: "Later" is
    // looked up as Panel/Later.
    engine::Button* Button(const char* name) {
        engine::Object* object = Popup()->GetObject().Find(std::string("Panel/") + name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // Queues the press and the release in separate frames, as a real key would arrive.
    void Back() {
        app->t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
        app->t.Step();
        app->t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, false});
        app->t.Step();
    }
};

const char* const kStores =
    R"([{"StoreStringID": "googleplay", "AppID": "org.example.words", "VersionReleased": "1.6.0", "VersionMinimum": "1.5"},
        {"StoreStringID": "GooglePlay", "AppID": "second", "VersionReleased": "9.0", "VersionMinimum": "9.0"}])";

TEST_F(AuditStartUp, AHardUpdateHoldsStartUpForGoodAndCannotBeClosed) {
    Start("1.4.0", kStores);
    UpdateClientVersionPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsHardUpdate());
    EXPECT_FALSE(Button("Later")->GetObject().ActiveInHierarchy());
    // Neither the back key nor a click on the background may close the popup, and thirty seconds
    // go far past the five-second limit of the earlier marker.
    Back();
    popup->BackgroundClick();
    app->t.StepSeconds(30);
    EXPECT_EQ(Popup(), popup);
    EXPECT_FALSE(InGame());
    // The update button still leads to the store page of the first entry for the running store.
    Button("Update")->Press();
    EXPECT_EQ(app->t.device.openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.example.words"});
    app->t.StepSeconds(5);
    EXPECT_FALSE(InGame());
}

TEST_F(AuditStartUp, ASoftUpdateLetsStartUpGoOnOnceAnswered) {
    for (const char* answer : {"Update", "Later", "back key"}) {
        SCOPED_TRACE(answer);
        Start("1.5.0", kStores);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_FALSE(Popup()->IsHardUpdate());
        // Ten seconds without an answer show that a soft update also holds start-up until the
        // player chooses.
        app->t.StepSeconds(10);
        EXPECT_FALSE(InGame());
        if (std::string(answer) == "back key") {
            Back();
        } else {
            Button(answer)->Press();
        }
        app->t.StepSeconds(3);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_TRUE(InGame());
        EXPECT_EQ(app->t.device.openedUrls.size(), std::string(answer) == "Update" ? 1u : 0u);
        // Ends this application before the next Start. Assigning to `app` builds the new one
        // before it destroys the old one, so without this line two would be alive at once.
        app.reset();
    }
}

TEST_F(AuditStartUp, ACurrentVersionOrAMarkThatIsNoVersionNeverStopsStartUp) {
    struct Case {
        const char *running, *stores;
    };
    for (const Case& c : {
             Case{"1.6.0", kStores},
             Case{"1.4.0", R"([{"StoreStringID": "GooglePlay", "VersionMinimum": "1.x", "VersionReleased": "soon"}])"},
             Case{"local build", kStores},
             Case{"1.0", R"([{"StoreStringID": "GooglePlay", "VersionMinimum": "", "VersionReleased": ""}])"},
             Case{"1.0", R"([{"StoreStringID": "Amazon", "VersionMinimum": "9.0", "VersionReleased": "9.0"}])"},
         }) {
        SCOPED_TRACE(std::string(c.running) + " " + c.stores);
        Start(c.running, c.stores);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_TRUE(InGame());
        app.reset();
    }
}

// Store names match after trimming and in any letter case, so " GOOGLEPLAY " fits. It is the
// second entry in the list but the first for this store, which makes the id "first".
TEST(ProjectConfig, ReadsTheFirstEntryOfTheRunningStoreAndTrimsTheAddresses) {
    SupportApp app;
    app.t.files.Put("assets/ServiceConfigs/ProjectConfig.json", R"({
        "SupportEmail": "  help@example.org\n", "GDPREmail": " privacy@example.org ",
        "StoresConfigs": [{"StoreStringID": "Amazon", "AppID": "amazon"},
                          {"StoreStringID": " GOOGLEPLAY ", "AppID": "first", "VersionReleased": "", "VersionMinimum": "1.2"},
                          {"StoreStringID": "GooglePlay", "AppID": "second"}]})");
    auto* config = app.Make<Support::ProjectConfig>("Project");
    app.t.Step();
    ASSERT_TRUE(config->IsLoaded());
    EXPECT_EQ(ServiceLocator::Get<Support::ProjectConfig>(), config);
    EXPECT_EQ(config->AppID(), "first");
    EXPECT_EQ(config->VersionReleased(), "0.0.0");
    EXPECT_EQ(config->VersionMinimum(), "1.2");
    EXPECT_EQ(config->SupportEmail(), "help@example.org");
    EXPECT_EQ(config->GDPREmail(), "privacy@example.org");
}

TEST(AppVersionText, ShowsTheTranslatedLabelOrTheKeyWithTheRunningVersion) {
    for (const bool localised : {false, true}) {
        SupportApp app(SupportApp::Options{.version = "2.3.4"});
        // Without a localisation manager the key itself stands as the label. With one, the text
        // file is written first and the manager gets a frame before the label is made.
        if (localised) {
            app.t.files.Put("assets/texts/English.json", R"({"AppVersion": "Version"})");
            app.Make<LocalisationManager>("Localisation");
            app.t.Step();
        }
        engine::Object* object = engine::Object::Create("Version");
        object->AddComponent<engine::Text>();
        auto* text = object->AddComponent<Support::AppVersionText>();
        app.t.Step();
        EXPECT_EQ(text->GetText(), localised ? "Version: 2.3.4" : "AppVersion: 2.3.4");
    }
}

// Characters that have a meaning in a link are percent-encoded, & as %26, = as %3D and # as %23,
// so the whole text stays the value of id. Dots and underscores pass unchanged.
TEST(StoreLink, AnAppIdFromRemoteValuesCannotAddToTheLink) {
    SupportApp app;
    EXPECT_EQ(StoreConstants::GetCurrentStoreAppLink("com.example.words_2"),
              "https://play.google.com/store/apps/details?id=com.example.words_2");
    EXPECT_EQ(StoreConstants::GetCurrentStoreAppLink("x&referrer=evil#top"),
              "https://play.google.com/store/apps/details?id=x%26referrer%3Devil%23top");
}

}  // namespace Vexmoor::Testing
