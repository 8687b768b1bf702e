/*
 * Sandbox versions of the Facebook, Firebase, GameAnalytics and AppsFlyer SDKs that write the
 * game's calls to a journal. Most methods only pass their name and arguments to Note. Calls that
 * have an outcome give Answer two closures, one for success and one for failure, and the game's
 * callbacks run from there. State kept between calls is small: the Facebook part has its
 * initialized flag and a token file, and the AppsFlyer part keeps the callbacks from InitSDK for
 * StartSDK to use.
 */
#include "sandbox/analytics_sdk_sandboxes.h"

#include <memory>

#include "base/hash.h"

namespace sandbox {
namespace {

// The elements of an initializer list are const, so each value is copied into the object, not
// moved.
base::Json Details(std::initializer_list<std::pair<const char*, base::Json>> members) {
    base::Json object = base::Json::MakeObject();
    for (const auto& [key, value] : members) object[key] = value;
    return object;
}

// Tests whether a value is present, not what it is: 0.0 is written as a number, while no value
// gives an empty Json under a key that is still there.
base::Json Optional(std::optional<float> value) { return value ? base::Json(*value) : base::Json(); }

}  // namespace

// The hide callback is dropped, so the game is never told that it was covered. On failure nothing
// runs: the flag keeps its value and onInitComplete is not called.
void FacebookSandbox::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    Note("Init");
    Answer(
        [this, done = std::move(onInitComplete)] {
            // Set before the callback, so that a game asking IsLoggedIn from inside it already
            // gets the real answer.
            initialized = true;
            if (done) done();
        },
        [] {});
}

// The token file outlives the process, so a login from an earlier run counts again, but only once
// Init has succeeded in this one.
bool FacebookSandbox::IsLoggedIn() { return initialized && files.Exists(TokenPath()); }

void FacebookSandbox::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               std::function<void(const LoginResult&)> done) {
    // Recorded before the outcome is known, so refused logins are listed too.
    loginsAsked.push_back(permissions);
    // Both closures need the one callback, and it can be moved only once; the shared pointer lets
    // each hold it.
    auto shared = std::make_shared<std::function<void(const LoginResult&)>>(std::move(done));
    Answer(
        loginRule,
        [this, shared] {
            files.CreateDirectories(files.PersistentDataPath() + "/sandbox");
            // Only the file's existence is checked by IsLoggedIn, so the fixed text serves as well
            // when no GUID can be made. It is written before the callback, which may ask at once.
            files.WriteFileAtomic(TokenPath(), base::NewGuid().value_or("token"));
            if (*shared) (*shared)(LoginResult{});
        },
        [shared] {
            // The fields are cancelled, hasError and error. A token file from an earlier login
            // stays in place, so a refusal does not log the player out.
            if (*shared) (*shared)(LoginResult{false, true, "the login was refused"});
        });
}

// The initialized flag stays set, so the player can log in again without another Init.
void FacebookSandbox::LogOut() { files.Remove(TokenPath()); }

void FacebookSandbox::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const platform::SdkParameters& parameters) {
    Note("LogAppEvent",
         Details({{"name", name}, {"valueToSum", Optional(valueToSum)}, {"parameters", CallJournal::ToJson(parameters)}}));
}

void FacebookSandbox::ActivateApp() { Note("ActivateApp"); }

void FirebaseAnalyticsSandbox::SetAnalyticsCollectionEnabled(bool enabled) {
    Note("SetAnalyticsCollectionEnabled", Details({{"enabled", enabled}}));
}

void FirebaseAnalyticsSandbox::SetCrashReportCollectionEnabled(bool enabled) {
    Note("SetCrashReportCollectionEnabled", Details({{"enabled", enabled}}));
}

void FirebaseAnalyticsSandbox::SetSessionTimeoutDuration(std::int64_t milliseconds) {
    Note("SetSessionTimeoutDuration", Details({{"milliseconds", milliseconds}}));
}

void FirebaseAnalyticsSandbox::LogEvent(const std::string& name, const platform::SdkTextParameters& parameters) {
    Note("LogEvent", Details({{"name", name}, {"parameters", CallJournal::ToJson(parameters)}}));
}

void GameAnalyticsSandbox::Initialize() { Note("Initialize"); }

void GameAnalyticsSandbox::NewDesignEvent(const std::string& eventName, std::optional<float> value) {
    Note("NewDesignEvent", Details({{"eventName", eventName}, {"value", Optional(value)}}));
}

void GameAnalyticsSandbox::NewProgressionEvent(platform::GAProgressionStatus status, const std::string& progression01,
                                               const std::string& progression02, std::optional<std::int32_t> score) {
    // Indexed by the enum's number, so the order must match GAProgressionStatus: 1 gives
    // "Complete". A new status needs its entry here.
    static constexpr const char* kStatus[] = {"Start", "Complete", "Fail"};
    // The score does not go through Optional, which takes a float: 16777217 would be rounded to
    // 16777216 there.
    Note("NewProgressionEvent", Details({{"status", kStatus[static_cast<int>(status)]},
                                         {"progression01", progression01},
                                         {"progression02", progression02},
                                         {"score", score ? base::Json(*score) : base::Json()}}));
}

void GameAnalyticsSandbox::NewResourceEvent(platform::GAResourceFlowType flow, const std::string& currency, float amount,
                                            const std::string& itemType, const std::string& itemId) {
    // Every flow other than Source is written as "Sink".
    Note("NewResourceEvent", Details({{"flow", flow == platform::GAResourceFlowType::Source ? "Source" : "Sink"},
                                      {"currency", currency},
                                      {"amount", amount},
                                      {"itemType", itemType},
                                      {"itemId", itemId}}));
}

void GameAnalyticsSandbox::NewBusinessEventGooglePlay(const std::string& currency, std::int32_t amount,
                                                      const std::string& itemType, const std::string& itemId,
                                                      const std::string& cartType, const std::string& receipt,
                                                      const std::string& signature) {
    Note("NewBusinessEventGooglePlay", Details({{"currency", currency},
                                                {"amount", amount},
                                                {"itemType", itemType},
                                                {"itemId", itemId},
                                                {"cartType", cartType},
                                                {"receipt", receipt},
                                                {"signature", signature}}));
}

void AppsFlyerSandbox::SetIsDebug(bool debug) { Note("SetIsDebug", Details({{"debug", debug}})); }

void AppsFlyerSandbox::SetCustomerUserId(const std::string& id) { Note("SetCustomerUserId", Details({{"id", id}})); }

void AppsFlyerSandbox::InitSDK(const std::string&, const std::string& appId, platform::AppsFlyerCallbacks given) {
    // The developer key stays out of the journal: it is a plain file.
    Note("InitSDK", Details({{"appId", appId}}));
    // A second InitSDK replaces the whole set. Until the first one the members are empty and
    // StartSDK's outcome reaches nobody.
    callbacks = std::move(given);
}

void AppsFlyerSandbox::StartSDK() {
    Note("StartSDK");
    // The closures read the callbacks member when they run, not when StartSDK is called, so this
    // object must still exist by then.
    Answer(
        [this] {
            if (callbacks.onConversionDataSuccess) callbacks.onConversionDataSuccess(R"({"af_status":"Organic"})");
        },
        [this] {
            if (callbacks.onConversionDataFail) callbacks.onConversionDataFail("no conversion data");
        });
}

void AppsFlyerSandbox::SendEvent(const std::string& name, const platform::SdkTextParameters& values) {
    Note("SendEvent", Details({{"name", name}, {"values", CallJournal::ToJson(values)}}));
}

void AppsFlyerSandbox::ValidateAndSendInAppPurchase(const std::string&, const std::string& signature,
                                                    const std::string& purchaseData, const std::string& price,
                                                    const std::string& currency,
                                                    std::function<void(const std::string&)> onResult,
                                                    std::function<void(const std::string&)> onError) {
    Note("ValidateAndSendInAppPurchase", Details({{"signature", signature},
                                                  {"purchaseData", purchaseData},
                                                  {"price", price},
                                                  {"currency", currency}}));
    // The callbacks are captured by copy because the parameters are references, which might no
    // longer be valid if the closure runs after this call has returned.
    Answer([onResult] { if (onResult) onResult(R"({"status":"validated"})"); },
           [onError] { if (onError) onError("validation failed"); });
}

void AppsFlyerSandbox::Log(const std::string& method, const std::string& text) {
    Note("Log", Details({{"method", method}, {"text", text}}));
}

}  // namespace sandbox
