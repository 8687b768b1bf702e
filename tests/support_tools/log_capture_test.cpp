/*
 * Follows log lines from base::Log through engine::LogMessages to the handlers that keep them, and
 * on into a text, a file or a support mail. DebugLogHandler holds a limited list in memory, whose
 * text the support button mails; DevDebugLogHandler writes a file in each developer run that the
 * next run can share. The simulated device has a known clock, name and id, so whole lines and
 * headers can be compared literally. Handlers get a step before a test logs anything it expects
 * them to hold.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/log.h"
#include "base/url.h"
#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/localisation/localisation_manager.h"
#include "engine/core/log_messages.h"
#include "framework/services/service_locator.h"
#include "support/email/email_util.h"
#include "support/email/support_email_button.h"
#include "support/logs/debug_log_handler.h"
#include "support/logs/dev_debug_log_handler.h"
#include "support/version/app_version_text.h"
#include "tests/support_tools/support_app.h"
#include "tests/ui/ui_app.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Testing {

using Debuging::DebugLogHandler;
using engine::LogType;

/// The handler on its own object, bound under its interface, after its first frame.
DebugLogHandler* StartHandler(SupportApp& app) {
    auto* handler = app.Make<DebugLogHandler>("Logs");
    ServiceLocator::BindServicesFromComponent(*handler);
    app.t.Step();
    return handler;
}

TEST(DebugLogHandler, KeepsTheLastLinesAndSaysHowManyWereDropped) {
    SupportApp app;
    DebugLogHandler* handler = StartHandler(app);
    for (int i = 0; i < 600; ++i) base::Log::Info("line {}", i);
    ASSERT_EQ(handler->Lines().size(), 512u);
    EXPECT_NE(handler->Lines().front().Message().find(" Log line 88"), std::string::npos);
    const std::string text = handler->GetLogAsString(true, true, true, true);
    const std::string header = "Application version: 1.0.0 \n Device id: 0123456789abcdef0123456789abcdef \n";
    // Position 0 pins the whole opening: the version, the device id and then the notice, whose
    // count must agree with the 88 lines dropped.
    EXPECT_EQ(text.rfind(header + " \n... (first 88 lines of log was removed by limits of DebugLogHandler ) ... \n\n", 0), 0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find(" Log line 599\n"), std::string::npos);
    EXPECT_EQ(text.find(" Log line 87\n"), std::string::npos);
}

TEST(DebugLogHandler, GivesTheChosenKindsOfLineInOrder) {
    SupportApp app;
    DebugLogHandler* handler = StartHandler(app);
    base::Log::Info("an info");
    base::Log::Warning("a warning");
    base::Log::Error("an error");
    // An exception is reported through LogMessages and is a kind of its own: in the fourth case
    // below its switch brings it in without the error.
    engine::LogMessages::ReportException("a throw");
    // Debug lines are filed under the kind Log, so the info switch governs them as well.
    base::Log::Debug("a detail");
    struct Case {
        bool info, warnings, errors, exceptions;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{true, true, true, true, {"Log an info", "Warning a warning", "Error an error", "Exception a throw", "Log a detail"}},
                          Case{false, true, true, true, {"Warning a warning", "Error an error", "Exception a throw"}},
                          Case{true, false, false, false, {"Log an info", "Log a detail"}},
                          Case{false, false, false, true, {"Exception a throw"}},
                          Case{false, false, false, false, {}}}) {
        const std::string text = handler->GetLogAsString(c.info, c.warnings, c.errors, c.exceptions);
        std::vector<std::string> found;
        for (const char* line : {"Log an info", "Warning a warning", "Error an error", "Exception a throw", "Log a detail"}) {
            if (text.find(std::string(" ") + line + "\n") != std::string::npos) found.emplace_back(line);
        }
        EXPECT_EQ(found, c.expected) << text;
    }
    // A local date and time, a blank, the kind and the message.
    EXPECT_EQ(handler->Lines().front().Message(), "01/01/2027 00:00:00 Log an info");
    // Saving takes all four kinds, so the file equals the getter's text with every switch on,
    // header included.
    const std::string path = handler->SaveToFile();
    EXPECT_EQ(path, app.t.files.PersistentDataPath() + "/log.txt");
    EXPECT_EQ(app.t.files.ReadFile(path), handler->GetLogAsString(true, true, true, true));
}

TEST(DebugLogHandler, OnlyInDebugBuildsCapturesNothingInARelease) {
    for (const bool developer : {false, true}) {
        SupportApp app(SupportApp::Options{.developer = developer});
        auto* handler = app.Make<DebugLogHandler>("Logs");
        handler->_onlyInDebugBuilds = true;
        app.t.Step();
        base::Log::Warning("heard?");
        EXPECT_EQ(handler->Lines().size(), developer ? 1u : 0u);
    }
}

TEST(LogMessages, LinesFromWorkerThreadsReachTheHandlersOnTheMainThreadInOrder) {
    SupportApp app;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> heard;
    // Neither this flag nor the vector is locked. That works only as long as delivery stays on the
    // main thread, which is the very thing being tested.
    bool offMainThread = false;
    base::Lifetime owner;
    engine::LogMessages::Current().MessageReceived.Subscribe(
        owner, [&](const std::string& message, const std::string&, LogType) {
            offMainThread |= std::this_thread::get_id() != mainThread;
            heard.push_back(message);
        });
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w] {
            for (int i = 0; i < 250; ++i) base::Log::Info("worker {} line {}", w, i);
        });
    }
    for (int i = 0; i < 100; ++i) base::Log::Info("main line {}", i);
    // The workers are joined before the step, which then delivers whatever they left waiting, so
    // no line can arrive after the count.
    for (auto& worker : workers) worker.join();
    app.t.Step();
    EXPECT_FALSE(offMainThread);
    ASSERT_EQ(heard.size(), 1100u);
    // Lines of different workers may mix in any way; what must hold is the order within one
    // worker. Since next counts up from 0, a lost, doubled or swapped line fails the comparison.
    for (int w = 0; w < 4; ++w) {
        int next = 0;
        for (const std::string& line : heard) {
            if (line.rfind(fmt::format("worker {} line ", w), 0) == 0) {
                EXPECT_EQ(line, fmt::format("worker {} line {}", w, next));
                ++next;
            }
        }
        // Catches lines missing at the end, which the loop above would not notice.
        EXPECT_EQ(next, 250);
    }
}

TEST(LogMessages, ALineLoggedByAHandlerComesAfterTheOneItHears) {
    SupportApp app;
    std::vector<std::string> heard;
    base::Lifetime owner;
    engine::LogMessages::Current().MessageReceived.Subscribe(owner, [&](const std::string& message, const std::string&, LogType) {
        heard.push_back(message);
        // Only the first message logs again; otherwise the handler would feed itself without end.
        if (message == "first") base::Log::Info("from the handler");
        heard.push_back("end of " + message);
    });
    base::Log::Info("first");
    // The inner line waits until the handler has returned; delivered at once, it would stand
    // between "first" and "end of first". No step is needed, as a line logged on the main thread
    // is heard before Info returns.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "end of first", "from the handler", "end of from the handler"}));
}

/// A developer build's log file, over the files of `previous` when given.
struct DevRun {
    std::unique_ptr<SupportApp> app;
    Support::DevDebugLogHandler* handler = nullptr;
    Support::LastLogShareButton* share = nullptr;

    DevRun(bool developer, const test::TempFiles* previous) {
        app = std::make_unique<SupportApp>(SupportApp::Options{.developer = developer, .filesFrom = previous});
        handler = app->Make<Support::DevDebugLogHandler>("DevLogs");
        share = app->MakeButton<Support::LastLogShareButton>("Share");
        // The button is made before the handler is bound, but no frame runs until both are in
        // place.
        ServiceLocator::BindServicesFromComponent(*handler);
        app->t.Step(2);
    }
    std::string Persistent(const std::string& name) { return app->t.files.PersistentDataPath() + "/" + name; }
};

TEST(DevDebugLogHandler, EachRunWritesItsFileAndTheNextCanShareIt) {
    DevRun first(true, nullptr);
    base::Log::Warning("first run");
    EXPECT_FALSE(first.share->GetObject().ActiveSelf());
    // Read while the run is still going, so a line must reach the file without waiting for the app
    // to quit.
    const auto written = first.app->t.files.ReadFile(first.Persistent("DevDebugLogCurrent.txt"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->rfind("Product Glyphweave \ndevice : Test device \nos : Test OS version : 1.0.0 \nudid : "
                             "0123456789abcdef0123456789abcdef \n \n \n", 0), 0u);
    EXPECT_NE(written->find("01/01/2027 00:00:00 Warning first run\n"), std::string::npos);
    first.app->t.Quit();

    DevRun second(true, &first.app->t.files);
    EXPECT_TRUE(second.handler->IsLastLogAvailable());
    // Equal to the text read before the quit: the second run kept the first run's current file as
    // the last one, and quitting had added nothing to it.
    EXPECT_EQ(second.app->t.files.ReadFile(second.Persistent("DevDebugLogLast.txt")), written);
    EXPECT_TRUE(second.share->GetObject().ActiveSelf());
    SupportApp::Click(*second.share);
    ASSERT_EQ(second.app->shareSheet.shared.size(), 1u);
    EXPECT_EQ(second.app->shareSheet.shared[0].filePath, second.Persistent("DevDebugLogLast.txt"));
}

TEST(DevDebugLogHandler, AReleaseBuildWritesNoFileAndHidesTheShareButton) {
    DevRun release(false, nullptr);
    base::Log::Warning("release line");
    EXPECT_FALSE(release.app->t.files.Exists(release.Persistent("DevDebugLogCurrent.txt")));
    EXPECT_FALSE(release.share->GetObject().ActiveSelf());
    EXPECT_TRUE(release.app->t.log.Contains("DevDebugLogHandler no init cause not dev build"));
}

TEST(EmailUtil, EscapesSubjectAndBodyAndLetsNoAddressAddFields) {
    SupportApp app;
    Support::EmailUtil::SendEmail("help@example.org", "Support", "a b+c");
    // The blank becomes %20 and the plus %2b, since a bare plus can be read back as a blank.
    EXPECT_EQ(app.t.device.openedUrls.back(), "mailto:help@example.org?subject=Support&body=a%20b%2bc");
    struct Case {
        const char* address;
        bool kept;
    };
    // An address is refused when it holds a blank, a line break or a mark that could begin another
    // field or recipient, and when the name, the @ or a proper domain is missing. Plus and
    // apostrophe are allowed in the name.
    for (const Case& c : {Case{"first.last+tag@mail.example.org", true}, Case{"o'brien@example.ie", true},
                          Case{"help@example.org?cc=evil@example.com", false}, Case{"help@example.org&bcc=evil@example.com", false},
                          Case{"help@example.org,evil@example.com", false}, Case{"help@example.org;evil@example.com", false},
                          Case{"help@example.org%0D%0Abcc:evil@example.com", false}, Case{"help@example.org#x", false},
                          Case{"help me@example.org", false}, Case{"help@example.org\n", false}, Case{"help", false},
                          Case{"@example.org", false}, Case{"help@.org", false}}) {
        Support::EmailUtil::SendEmail(c.address, "Support", "body");
        // A refused address only leaves the recipient empty; the mail still opens with its subject
        // and body.
        const std::string recipient = c.kept ? c.address : "";
        EXPECT_EQ(app.t.device.openedUrls.back(), "mailto:" + recipient + "?subject=Support&body=body") << c.address;
    }
}

TEST(SupportEmailButton, MailsTheSupportAddressTheDeviceAndTheTailOfTheLog) {
    SupportApp app;
    app.t.files.Put("assets/ServiceConfigs/ProjectConfig.json", R"({"SupportEmail": " help@example.org "})");
    app.Make<uitest::FakeAnalytics>("Analytics");
    DebugLogHandler* handler = StartHandler(app);
    // Zero does not mean that nothing is kept, as the log must exceed 16000 characters below. Each
    // line comes to 100: 28 for the date, time, kind and blanks, 3 digits, 68 times x and the line
    // break.
    handler->_maxLines = 0;
    // 40000 characters of captured warnings after the header.
    for (int i = 0; i < 400; ++i) base::Log::Warning("{:03d}{}", i, std::string(100 - 3 - 1 - 28, 'x'));
    // Made before ProjectConfig, so it starts without an address and has to pick one up later. The
    // address arrives without the blanks that surround it in the file.
    auto* button = app.MakeButton<Support::SupportEmailButton>("Support");
    EXPECT_EQ(button->SupportEmail, "");
    app.Make<Support::ProjectConfig>("Project");
    app.t.StepSeconds(1.5);
    EXPECT_EQ(button->SupportEmail, "help@example.org");

    // Info lines are left out, as they are in the mail. The text is taken before the click, so
    // nothing the click logs can shift its tail.
    const std::string log = handler->GetLogAsString(false, true, true, true);
    SupportApp::Click(*button);
    const std::string url = app.t.device.openedUrls.back();
    const std::string prefix = "mailto:help@example.org?subject=Support&body=";
    ASSERT_EQ(url.rfind(prefix, 0), 0u);
    const std::string body = base::UrlUnescape(url.substr(prefix.size()));
    EXPECT_EQ(body.rfind("\n Describe your problem please: \n \nGlyphweave \n device:Test device \n os:Test OS version:\n1.0.0 "
                         "\n udid:0123456789abcdef0123456789abcdef \n \n ", 0), 0u);
    // Guards the subtraction in the next check, which would wrap round for a shorter log, and
    // makes sure there is something to cut.
    ASSERT_GT(log.size(), 16000u);
    EXPECT_EQ(body.substr(body.size() - 16000), log.substr(log.size() - 16000));
    EXPECT_EQ(body.find("Application version:"), std::string::npos);
    auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>();
    // The cast relies on the fake made above being the analytics service bound in this app.
    EXPECT_EQ(static_cast<uitest::FakeAnalytics*>(analytics)->Count("vx_support_send"), 1);
}

/// A device that cannot hand the link to a mail program gets the address in a message instead,
/// so that the click never ends in nothing; one that can gets no message.
TEST(SupportEmailButton, WithoutAMailProgramTheAddressIsShown) {
    for (const bool opensLinks : {false, true}) {
        SCOPED_TRACE(opensLinks ? "a mail program" : "no mail program");
        SupportApp app;
        app.t.device.opensLinks = opensLinks;
        app.Make<LocalisationManager>("Localisation");
        // Present in both rounds, so that finding no message when links open is a result and not
        // just a missing service.
        app.Make<UI::PopupsManager>("Popups");
        app.Make<Support::ProjectConfig>("Project");
        app.t.Step();
        auto* button = app.MakeButton<Support::SupportEmailButton>("Support");
        app.t.StepSeconds(1.5);
        SupportApp::Click(*button);
        app.t.StepSeconds(1);
        auto* message = ServiceLocator::Get<UI::IPopupsManager>()->GetCurrentPopup<UI::MessagePopup>();
        if (opensLinks) {
            EXPECT_EQ(message, nullptr);
            EXPECT_EQ(app.t.device.openedUrls.size(), 1u);
            continue;
        }
        ASSERT_NE(message, nullptr);
        const std::string shown = message->GetObject().Find("Panel/Description")->GetComponent<engine::Text>()->GetText();
        // The test writes no config of its own, so this is the address ProjectConfig comes up with
        // by default.
        EXPECT_NE(shown.find("support@glyphweave.local"), std::string::npos) << shown;
        EXPECT_EQ(app.t.log.Count(base::LogLevel::Error), 0) << ::testing::PrintToString(app.t.log.Lines());
    }
}

TEST(SupportWidgets, TheShippedButtonAndVersionTextWorkWhereverTheyArePlaced) {
    SupportApp app(SupportApp::Options{.version = "3.1.4"});
    app.Make<LocalisationManager>("Localisation");
    app.Make<Support::ProjectConfig>("Project");
    app.t.Step();
    // A bare canvas: the two widgets must work with nothing above them but this and the services
    // made before.
    engine::Object* canvas = engine::Object::Create("Settings");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    engine::Object* button = engine::Assets::Current().Instantiate("Widgets/SupportButton", canvas);
    engine::Object* version = engine::Assets::Current().Instantiate("Widgets/AppVersionText", canvas);
    ASSERT_TRUE(button && version) << ::testing::PrintToString(app.t.log.Lines());
    app.t.StepSeconds(1.5);
    EXPECT_EQ(version->GetComponent<Support::AppVersionText>()->GetText(), "Version: 3.1.4");
    EXPECT_EQ(button->Find("Label")->GetComponent<engine::Text>()->GetText(), "Write to us");
    button->GetComponent<engine::Button>()->Press();
    ASSERT_FALSE(app.t.device.openedUrls.empty());
    // Only the beginning is compared, since the body goes on with details of the device and the
    // log.
    EXPECT_EQ(app.t.device.openedUrls.back().rfind("mailto:support@glyphweave.local?subject=Support&body=", 0), 0u);
    EXPECT_EQ(app.t.log.Count(base::LogLevel::Error), 0);
}

}  // namespace Vexmoor::Testing
