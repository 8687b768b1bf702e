#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/service/adapter_settings.h"
#include "analytics/service/outside_sdks.h"
#include "tests/analytics/adapter_fixture.h"

namespace Vexmoor::Analytics::Testing {
namespace {

// Three layers of JSON, each held as a string in the one above: the receipt, its Payload, and the
// json inside that. The raw string keeps the backslashes for the JSON parser, so each parse strips
// one level of escapes. The attribution SDK is expected to get the innermost order text with c2ln
// as its signature, Tervane the whole receipt with the same signature beside it.
const std::string kSignedReceipt =
    R"({"Store": "GooglePlay", "Payload": "{\"json\": \"{\\\"orderId\\\": \\\"A1\\\"}\", \"signature\": \"c2ln\"}"})";

/// Every outside adapter made from its template, with settings and keys named as the settings
/// file would name them.
void StartAll(AdapterGame& game) {
    // Settings and dependency status must be in place before game.Start. Each key has its own
    // text, so a failed log search shows which one turned up.
    AdapterSettings& settings = AdapterSettings::Current();
    settings.dataLake = {"collect.test", "engage.test", "dev-key-1", "live-key-2", "hash-secret-3"};
    settings.appsFlyerDevKey = "af-dev-key-4";
    settings.googlePublicKey = "public-key-5";
    FirebaseSDK::FirebaseDependencies::SetStatus(FirebaseSDK::FirebaseDependencies::DependencyStatus::Available);
    for (const char* type : {"TervaneAnalyticServicePlatform", "AppsFlyerAnalyticServicePlatform",
                             "FacebookAnalyticServicePlatform", "FirebaseAnalyticServicePlatform",
                             "GameAnalyticsAnalyticServicePlatform"}) {
        game.t.files.Put(std::string("assets/Analytics/") + type + ".json",
                         std::string(R"({"components": [{"type": ")") + type + "\"}]}");
    }
    game.Start({"Analytics/TervaneAnalyticServicePlatform", "Analytics/AppsFlyerAnalyticServicePlatform",
                "Analytics/FacebookAnalyticServicePlatform", "Analytics/FirebaseAnalyticServicePlatform",
                "Analytics/GameAnalyticsAnalyticServicePlatform"});
}

void SendTheEvents(AnalyticsService& service) {
    service.UserLevelAchieved(7);
    service.ResourceAdd("Coins", 25, "word", "Word", "Game", 125);
    service.PurchaseSuccess("USD", "0.99", "coins_1", "consumable", "Shop", kSignedReceipt);
    // 0.29 times 100 in binary floating point is 28.999999999999996, so cutting off the fraction
    // would give 28 cents; the journals want 29. The empty type comes out as item for Tervane and
    // stays empty for Firebase. A receipt that is not JSON reaches Tervane and GameAnalytics
    // unchanged, with an empty signature.
    service.PurchaseSuccess("USD", "0.29", "coins_2", "", "Shop", "not a receipt");
    service.PurchaseInitiatedCheckout("USD", "0.99", "coins_1", "Shop");
    service.TutorialCompleted(3);
    service.AchievementUnlocked("ads");
    service.LevelCompleted(2, "grid", 50);
    // The space and the dot matter to GameAnalytics alone, whose event name must end in
    // Top_bar_v2; the other four lists keep the text as it is.
    service.RequestCheckout("hint", "Top bar.v2");
}

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the placeholder is
    // not replaced again: turning a into aa in a-a gives aa-aa and stops. An empty placeholder
    // would match everywhere and never end the loop.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// One game event ends differently in each SDK: level 7 is vx_user_level for Tervane,
// af_level_achieved with the text 7 for the attribution SDK, two events for Facebook and a design
// event valued 7.0 for GameAnalytics. Whole journals are compared, so a missing, extra or
// reordered call fails too.
TEST(OutsideAdapters, EachAdapterMapsTheGamesEventsToItsSdkCalls) {
    AdapterGame game;
    StartAll(game);
    SendTheEvents(*game.service);
    // The events were sent before this step, yet the start calls come first in the journals below,
    // because an adapter holds events back until its SDK is ready.
    game.t.StepSeconds(12);

    // Each stand-in's journal, in the order the calls came; <receipt> is the signed receipt as
    // the journal writes it, <user> the Tervane user id.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
    {"tervaneSdk", {
        R"({"call":"Start","environment":1,"clientVersion":"1.0.0","collectUrl":"collect.test","engageUrl":"engage.test","signed":true})",
        R"({"call":"RecordEvent","name":"vx_user_level","parameters":{"pr_level":7,"amount":0}})",
        R"({"call":"RecordEvent","name":"vx_resources_add","parameters":{"pr_currency":"Coins","pr_content_id":"word","pr_content_type":"Word","pr_placement":"Game","pr_balance_amount":"125","amount":25}})",
        R"({"call":"RecordPurchase","transactionName":"coins_1","transactionType":"PURCHASE","itemName":"coins_1","itemType":"consumable","itemAmount":1,"realCurrency":"USD","realCurrencyAmount":99,"server":"GOOGLE","receipt":"<receipt>","receiptSignature":"c2ln","productId":"coins_1"})",
        R"({"call":"RecordPurchase","transactionName":"coins_2","transactionType":"PURCHASE","itemName":"coins_2","itemType":"item","itemAmount":1,"realCurrency":"USD","realCurrencyAmount":29,"server":"GOOGLE","receipt":"not a receipt","receiptSignature":"","productId":"coins_2"})",
        R"({"call":"RecordEvent","name":"vx_purchase_checkout","parameters":{"pr_currency":"USD","pr_content_id":"coins_1","pr_placement":"Shop","amount":0}})",
        R"({"call":"RecordEvent","name":"vx_tutorial_completed","parameters":{"pr_step":3,"amount":0}})",
        R"({"call":"RecordEvent","name":"vx_achievement","parameters":{"pr_content_id":"ads","amount":0}})",
        R"({"call":"RecordEvent","name":"vx_level_completed","parameters":{"pr_level":2,"pr_level_type":"grid","pr_level_score":50,"amount":0}})",
        R"({"call":"RecordEvent","name":"vx_request_checkout","parameters":{"pr_content_id":"hint","pr_placement":"Top bar.v2","amount":0}})",
    }},
    {"appsFlyer", {
        R"({"call":"SetIsDebug","debug":false})",
        R"({"call":"SetCustomerUserId","id":"<user>"})",
        R"({"call":"InitSDK","appId":""})",
        R"({"call":"StartSDK"})",
        R"({"call":"Log","method":"onConversionDataSuccess","text":"{\"af_status\":\"Organic\"}"})",
        R"({"call":"SendEvent","name":"af_level_achieved","values":{"af_level":"7"}})",
        R"({"call":"SendEvent","name":"vx_resources_add","values":{"pr_amount":"25","pr_currency":"Coins","pr_content_id":"word","pr_content_type":"Word","pr_placement":"Game","pr_balance_amount":"125","af_quantity":"25"}})",
        R"({"call":"ValidateAndSendInAppPurchase","signature":"c2ln","purchaseData":"{\"orderId\": \"A1\"}","price":"0.99","currency":"USD"})",
        R"({"call":"Log","method":"didFinishValidateReceipt","text":"{\"status\":\"validated\"}"})",
        R"({"call":"SendEvent","name":"af_initiated_checkout","values":{"af_content_id":"coins_1","af_price":"0.99","af_currency":"USD"}})",
        R"({"call":"SendEvent","name":"af_tutorial_completion","values":{"af_success":"true"}})",
        R"({"call":"SendEvent","name":"af_achievement_unlocked","values":{"af_content_id":"ads"}})",
        R"({"call":"SendEvent","name":"vx_level_completed","values":{"pr_level":"2","pr_level_type":"grid","pr_level_score":"50","af_quantity":"0"}})",
        R"({"call":"SendEvent","name":"vx_request_checkout","values":{"pr_content_id":"hint","pr_placement":"Top bar.v2","af_quantity":"0"}})",
    }},
    {"facebook", {
        R"({"call":"Init"})",
        R"({"call":"LogAppEvent","name":"fb_mobile_first_app_launch","valueToSum":null,"parameters":{}})",
        R"({"call":"LogAppEvent","name":"fb_mobile_activate_app","valueToSum":null,"parameters":{}})",
        R"({"call":"ActivateApp"})",
        R"({"call":"LogAppEvent","name":"vx_user_level","valueToSum":0.0,"parameters":{"pr_level":7}})",
        R"({"call":"LogAppEvent","name":"fb_mobile_level_achieved","valueToSum":0.0,"parameters":{"fb_level":7}})",
        R"({"call":"LogAppEvent","name":"vx_resources_add","valueToSum":25.0,"parameters":{"pr_amount":"25","pr_currency":"Coins","pr_content_id":"word","pr_content_type":"Word","pr_placement":"Game","pr_balance_amount":"125"}})",
        R"({"call":"LogAppEvent","name":"vx_purchase_checkout","valueToSum":0.0,"parameters":{"pr_currency":"USD","pr_amount":"0.99","pr_content_id":"coins_1","pr_placement":"Shop"}})",
        R"({"call":"LogAppEvent","name":"fb_mobile_initiated_checkout","valueToSum":0.9900000095367432,"parameters":{"fb_currency":"USD","fb_content_id":"coins_1"}})",
        R"({"call":"LogAppEvent","name":"vx_tutorial_completed","valueToSum":0.0,"parameters":{"pr_step":3}})",
        R"({"call":"LogAppEvent","name":"fb_mobile_tutorial_completion","valueToSum":3.0,"parameters":{}})",
        R"({"call":"LogAppEvent","name":"vx_achievement","valueToSum":0.0,"parameters":{"pr_content_id":"ads"}})",
        R"({"call":"LogAppEvent","name":"fb_mobile_achievement_unlocked","valueToSum":0.0,"parameters":{"fb_description":"ads"}})",
        R"({"call":"LogAppEvent","name":"vx_level_completed","valueToSum":0.0,"parameters":{"pr_level":2,"pr_level_type":"grid","pr_level_score":50}})",
        R"({"call":"LogAppEvent","name":"vx_request_checkout","valueToSum":0.0,"parameters":{"pr_content_id":"hint","pr_placement":"Top bar.v2"}})",
    }},
    {"firebase", {
        R"({"call":"SetAnalyticsCollectionEnabled","enabled":true})",
        R"({"call":"SetCrashReportCollectionEnabled","enabled":true})",
        R"({"call":"SetSessionTimeoutDuration","milliseconds":180000})",
        R"({"call":"LogEvent","name":"app_open","parameters":{}})",
        R"({"call":"LogEvent","name":"login","parameters":{}})",
        R"({"call":"LogEvent","name":"vx_user_level","parameters":{"pr_level":"7","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_resources_add","parameters":{"pr_amount":"25","pr_currency":"Coins","pr_content_id":"word","pr_content_type":"Word","pr_placement":"Game","pr_balance_amount":"125","value":"25"}})",
        R"({"call":"LogEvent","name":"vx_purchase_success","parameters":{"pr_currency":"USD","pr_amount":"0.99","pr_content_id":"coins_1","pr_content_type":"consumable","pr_placement":"Shop","pr_receipt":"<receipt>","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_purchase_success","parameters":{"pr_currency":"USD","pr_amount":"0.29","pr_content_id":"coins_2","pr_content_type":"","pr_placement":"Shop","pr_receipt":"not a receipt","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_purchase_checkout","parameters":{"pr_currency":"USD","pr_amount":"0.99","pr_content_id":"coins_1","pr_placement":"Shop","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_tutorial_completed","parameters":{"pr_step":"3","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_achievement","parameters":{"pr_content_id":"ads","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_level_completed","parameters":{"pr_level":"2","pr_level_type":"grid","pr_level_score":"50","value":"0"}})",
        R"({"call":"LogEvent","name":"vx_request_checkout","parameters":{"pr_content_id":"hint","pr_placement":"Top bar.v2","value":"0"}})",
    }},
    {"gameAnalytics", {
        R"({"call":"Initialize"})",
        R"({"call":"NewDesignEvent","eventName":"vx_user_level","value":7.0})",
        R"({"call":"NewResourceEvent","flow":"Source","currency":"Coins","amount":25.0,"itemType":"Word","itemId":"word"})",
        R"({"call":"NewBusinessEventGooglePlay","currency":"USD","amount":99,"itemType":"iap","itemId":"coins_1","cartType":"Shop","receipt":"<receipt>","signature":"c2ln"})",
        R"({"call":"NewBusinessEventGooglePlay","currency":"USD","amount":29,"itemType":"iap","itemId":"coins_2","cartType":"Shop","receipt":"not a receipt","signature":""})",
        R"({"call":"NewDesignEvent","eventName":"vx_purchase_checkout:coins_1:Shop","value":null})",
        R"({"call":"NewDesignEvent","eventName":"vx_tutorial_completed","value":0.0})",
        R"({"call":"NewDesignEvent","eventName":"vx_achievement:ads","value":null})",
        R"({"call":"NewProgressionEvent","status":"Complete","progression01":"grid","progression02":"2","score":50})",
        R"({"call":"NewDesignEvent","eventName":"vx_request_checkout:hint:Top_bar_v2","value":null})",
    }},
    };
    const std::map<std::string, const sandbox::OutsideSdkStandIn*> standIns = {
        {"tervaneSdk", game.tervaneSdk.get()}, {"appsFlyer", game.appsFlyer.get()}, {"facebook", game.facebook.get()},
        {"firebase", game.firebase.get()}, {"gameAnalytics", game.gameAnalytics.get()}};
    // Dump writes the receipt as a JSON string with quotes and escapes, as it stands in a journal
    // line. So its placeholder is replaced together with the quotes, while the bare user id goes
    // between quotes already there.
    const std::string receipt = base::Json(kSignedReceipt).Dump();
    const std::string user = game.tervaneSdk->CurrentUserId();
    for (const auto& [name, lines] : expected) {
        SCOPED_TRACE(name);
        std::vector<std::string> want;
        for (const auto& line : lines) {
            want.push_back(Replaced(Replaced(line, "\"<receipt>\"", receipt), "<user>", user));
        }
        EXPECT_EQ(game.Calls(*standIns.at(name)), want);
    }

    // The one failure: a receipt the attribution SDK cannot validate.
    EXPECT_EQ(game.t.log.Lines(base::LogLevel::Error),
              std::vector<std::string>{"AnalyticsServicePlatform track event Exception the receipt of coins_2 is not a "
                                       "store receipt"});
    // None of these lines may contain a key given in StartAll. A key added there is checked only
    // once it is listed here as well.
    for (const auto& line : game.t.log.Lines()) {
        for (const char* secret : {"dev-key-1", "live-key-2", "hash-secret-3", "af-dev-key-4", "public-key-5"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

// Writes a template with one component of the given type and no other fields. Start then names it
// as Analytics/ and the type, without assets/ or the extension.
void Template(AdapterGame& game, const std::string& type) {
    game.t.files.Put("assets/Analytics/" + type + ".json", R"({"components": [{"type": ")" + type + "\"}]}");
}

// Counts the journal lines that contain part; a line holding it twice counts once. The match is on
// raw text, so a fragment has to follow the journal's field order and spacing.
std::size_t CountCalls(const std::vector<std::string>& calls, const std::string& part) {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; }));
}

// No Tervane adapter runs here, so the test starts that SDK itself at 2.5 seconds. Until then the
// attribution adapter is refused for want of a user id, and the event sent at the beginning stays
// queued.
TEST(OutsideAdapters, AttributionWaitsForTheTervaneUserAndTakesItsId) {
    AdapterGame game;
    AdapterSettings::Current().appsFlyerDevKey = "k";
    AdapterSettings::Current().googlePublicKey = "p";
    Template(game, "AppsFlyerAnalyticServicePlatform");
    game.Start({"Analytics/AppsFlyerAnalyticServicePlatform"});
    game.service->LevelStarted(1, "grid");
    // The expected count of three refusals also pins the pace of the retries: attempts at 0, 1 and
    // 2 seconds would fit, one every half second would not.
    game.t.StepSeconds(2.5);
    game.tervaneSdk->Start({});
    game.t.StepSeconds(1.6);
    const auto lines = game.t.log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "AnalyticsService: AppsFlyerAnalyticServicePlatform can't start, cause Tervane.Instance.UserID "
                         "IsNullOrEmpty"),
              3);
    const auto calls = game.Calls(*game.appsFlyer);
    EXPECT_EQ(CountCalls(calls, R"("call":"SetCustomerUserId","id":")" + game.tervaneSdk->CurrentUserId()), 1u);
    EXPECT_EQ(CountCalls(calls, R"("name":"vx_level_started")"), 1u);  // the queue kept it
}

// The number matters on iOS alone: iOS with an empty one stays off, iOS with 1234 starts, and
// Android starts with an empty one.
TEST(OutsideAdapters, AttributionOnTheIPhoneNeedsItsAppStoreNumber) {
    struct Case {
        std::string platform, appNumber;
        bool starts;
    };
    for (const Case& c : {Case{"iOS", "", false}, Case{"iOS", "1234", true}, Case{"Android", "", true}}) {
        SCOPED_TRACE(c.platform + " " + c.appNumber);
        AdapterGame game;
        game.t.device.platformName = c.platform;
        // Both keys and a Tervane user are supplied in every case, so only the platform and the
        // number can decide the outcome.
        AdapterSettings::Current().appsFlyerDevKey = "k";
        AdapterSettings::Current().googlePublicKey = "p";
        game.tervaneSdk->Start({});
        game.t.files.Put("assets/Analytics/AppsFlyerAnalyticServicePlatform.json",
                         R"({"components": [{"type": "AppsFlyerAnalyticServicePlatform", "IosAppNumberID": ")" +
                             c.appNumber + "\"}]}");
        game.Start({"Analytics/AppsFlyerAnalyticServicePlatform"});
        game.t.StepSeconds(1);
        EXPECT_EQ(CountCalls(game.Calls(*game.appsFlyer), R"("call":"StartSDK")"), c.starts ? 1u : 0u);
        EXPECT_EQ(game.t.log.Contains("AppsFlyerAnalyticServicePlatform: IosAppNumberID is not setuped!"), !c.starts);
    }
}

// Runs one adapter at a time with one event sent straight after the start. The queue is checked at
// the end: empty once the SDK is ready, still holding the event if it never is.
TEST(OutsideAdapters, EachSdkStartsWhenItCanAndABrokenOneKeepsItsQueue) {
    struct Case {
        std::string type;
        std::function<void(AdapterGame&)> arrange;
        double readyAfter;  // seconds; negative: never
        // Written out whole because the name in it is not always the type: the Tervane line begins
        // with TervaneAnalyticsServicePlatform, while the type is TervaneAnalyticServicePlatform.
        std::string error;  // the one error line, if any
    };
    const std::vector<Case> cases = {
        {"FacebookAnalyticServicePlatform", [](AdapterGame& g) { g.facebook->answers = sandbox::AnswerRule::Late(2); },
         2, ""},
        {"FirebaseAnalyticServicePlatform", [](AdapterGame&) {}, -1, ""},  // dependencies never available
        {"GameAnalyticsAnalyticServicePlatform", [](AdapterGame& g) { g.gameAnalytics->failing = true; }, -1,
         "GameAnalyticsAnalyticServicePlatform:Init error gameanalytics stand-in failed Initialize"},
        {"TervaneAnalyticServicePlatform", [](AdapterGame& g) { g.tervaneSdk->failing = true; }, -1,
         "TervaneAnalyticsServicePlatform:Init error tervane stand-in failed Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AdapterGame game;
        AdapterSettings::Current().dataLake = {"c", "e", "d", "l", ""};
        c.arrange(game);
        Template(game, c.type);
        game.Start({"Analytics/" + c.type});
        game.service->LevelStarted(1, "grid");
        AnalyticsServicePlatform* adapter = game.service->Platforms().at(0).Get();
        game.t.StepSeconds(1);
        // With readyAfter 2 this expects false at 1 second, and the check after the next step, at
        // 3.5 seconds, expects true; with -1 both expect false.
        EXPECT_EQ(adapter->IsInited, c.readyAfter >= 0 && c.readyAfter <= 1);
        game.t.StepSeconds(2.5);
        EXPECT_EQ(adapter->IsInited, c.readyAfter >= 0);
        EXPECT_EQ(adapter->QueuedCount(), c.readyAfter >= 0 ? 0u : 1u);
        const auto errors = game.t.log.Lines(base::LogLevel::Error);
        // The comparison is exact: a case without an error text accepts no error line at all, and
        // a failing SDK may log its failure once, not again on a later attempt.
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

// debugBuild is set before StartAll, since environment and debug mode are passed on while the SDKs
// start: Tervane gets environment 0 here and 1 in the mapping test, and SetIsDebug gets true
// instead of false.
TEST(OutsideAdapters, ATesterStartsTervaneInDevelopmentAndTheAttributionSdkInDebug) {
    AdapterGame game;
    game.t.device.debugBuild = true;
    StartAll(game);
    game.service->PurchaseSuccess("USD", "0.99", "coins_1", "consumable", "Shop", kSignedReceipt);
    game.t.StepSeconds(2);
    const auto tervane = game.Calls(*game.tervaneSdk);
    // The next line indexes the first call, so an empty journal has to stop the test here.
    ASSERT_FALSE(tervane.empty());
    EXPECT_NE(tervane[0].find(R"("environment":0)"), std::string::npos);
    EXPECT_EQ(CountCalls(tervane, R"("call":"RecordPurchase")"), 1u);  // testers' purchases reach Tervane
    EXPECT_EQ(CountCalls(game.Calls(*game.appsFlyer), R"({"call":"SetIsDebug","debug":true})"), 1u);
    // The shortened name matches every call that begins with it, so no store's variant of a
    // purchase may reach GameAnalytics from a tester.
    EXPECT_EQ(CountCalls(game.Calls(*game.gameAnalytics), "NewBusinessEvent"), 0u);
    EXPECT_TRUE(game.t.log.Contains(
        "AnalyticsService: AppsFlyerAnalyticServicePlatform InitComplete IosAppNumberID:  UwpAppID:  AppIdentifier:  "
        "DebugLogging: True"));
}

TEST(OutsideAdapters, AJournalKeepsItsNewestWholeLinesUnderItsLimit) {
    test::TestApp t;
    // A line takes 22 bytes with its newline for i below 10 and 23 from 10 on, so 100 calls make
    // 2290 bytes, more than twice the limit. The oldest lines have to go; at most 43 of the
    // 23-byte lines fit, which is 989 bytes.
    sandbox::CallJournal journal(*t.platform.files, "bounded", 1000);
    for (int i = 0; i < 100; ++i) {
        base::Json details = base::Json::MakeObject();
        details["i"] = i;
        journal.Append("Call", std::move(details));
    }
    // A missing file reads as empty text, which meets the size limit but fails the two checks
    // after it.
    const std::string text = t.platform.files->ReadFile(journal.Path()).value_or("");
    EXPECT_LE(text.size(), 1000u);
    // The cut must fall between lines: a text that began in the middle of a call would not open
    // like this.
    EXPECT_TRUE(text.starts_with(R"({"call":"Call","i":)"));
    EXPECT_TRUE(text.ends_with("{\"call\":\"Call\",\"i\":99}\n"));
}

}  // namespace
}  // namespace Vexmoor::Analytics::Testing
