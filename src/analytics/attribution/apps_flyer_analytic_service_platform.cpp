/*
 * Starts the attribution SDK once a player id exists and turns the game's events into calls to it.
 * OnCreated settles the keys; TryToInit checks them, reschedules itself until Tervane has an id,
 * then runs InitSDK, StartSDK and InitComplete in that order. TrackEvent renames some known
 * events, sends purchases to receipt validation and passes the others on under their own key.
 * Failures differ by path: TryToInit catches them and sets refused, while TrackEvent logs and
 * rethrows. Replies from the SDK return through Callback to handlers that write them to the SDK's
 * log.
 */
#include "analytics/attribution/apps_flyer_analytic_service_platform.h"

#include <stdexcept>

#include "analytics/outside_adapters/adapter_values.h"
#include "analytics/service/adapter_settings.h"
#include "analytics/service/outside_sdks.h"
#include "analytics/service/store_receipt.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Analytics {
namespace {

constexpr const char* kName = "AppsFlyerAnalyticServicePlatform";
constexpr const char* kPublicKeyHelp = "https://support.google.com/googleplay/android-developer/answer/186113";

// Looks the SDK up on each call and throws when it is absent, so callers need no null test but
// must be ready for the exception.
platform::IAppsFlyer& Sdk() {
    platform::IAppsFlyer* sdk = OutsideSdks::Current().appsFlyer;
    if (sdk == nullptr) throw std::runtime_error("the attribution SDK is missing on this device");
    return *sdk;
}

// Empty means "not yet": the SDK is absent, has not started, or has no id. TryToInit treats the
// three alike and tries again later.
std::string TervaneUserId() {
    platform::ITervaneAnalytics* tervane = OutsideSdks::Current().tervane;
    return tervane != nullptr && tervane->HasStarted() ? tervane->CurrentUserId() : std::string();
}

// Returns the first match. A missing key and an empty value both come back as empty text.
std::string Find(const platform::SdkTextParameters& values, std::string_view key) {
    for (const auto& [k, v] : values) {
        if (k == key) return v;
    }
    return {};
}

}  // namespace

void AppsFlyerAnalyticServicePlatform::Describe(engine::TypeBuilder<AppsFlyerAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
    b.Field("AppsflyerDevKey", &AppsFlyerAnalyticServicePlatform::AppsflyerDevKey);
    b.Field("UwpAppID", &AppsFlyerAnalyticServicePlatform::UwpAppID);
    b.Field("GooglePublicKey", &AppsFlyerAnalyticServicePlatform::GooglePublicKey);
    b.Field("IosAppNumberID", &AppsFlyerAnalyticServicePlatform::IosAppNumberID);
}

void AppsFlyerAnalyticServicePlatform::OnCreated() {
    const AdapterSettings& named = AdapterSettings::Current();
    // A key named in the adapter settings replaces the one set on the component; an empty one
    // leaves it as it is. UwpAppID and IosAppNumberID come from the component alone.
    if (!named.appsFlyerDevKey.empty()) AppsflyerDevKey = named.appsFlyerDevKey;
    if (!named.googlePublicKey.empty()) GooglePublicKey = named.googlePublicKey;
    // The result is ignored here: this call just puts missing settings in the log early, and
    // TryToInit makes the check that counts.
    ValidateSettings();
}

bool AppsFlyerAnalyticServicePlatform::ValidateSettings() const {
    // Goes through all the checks instead of stopping at the first failure, so one run logs every
    // missing setting. IosAppNumberID matters just on iOS: on Android, with both keys set and that
    // number empty, the result is still true.
    bool valid = true;
    if (AppsflyerDevKey.empty()) {
        base::Log::Error("{}: AppsflyerDevKey is not setuped!", kName);
        valid = false;
    }
    platform::IDevice* device = engine::Application::Current().Platform().device;
    if (IosAppNumberID.empty() && device != nullptr && device->PlatformName() == "iOS") {
        base::Log::Error("{}: IosAppNumberID is not setuped!", kName);
        valid = false;
    }
    if (GooglePublicKey.empty()) {
        base::Log::Error("{}: GooglePublicKey is not setuped! {}", kName, kPublicKeyHelp);
        valid = false;
    }
    return valid;
}

void AppsFlyerAnalyticServicePlatform::TryToInit() {
    // Makes repeated calls harmless, including a scheduled retry that arrives after another call
    // has finished the start. Once refused is set, this adapter does not try again.
    if (IsInited || refused) return;
    _analyticsManager = ServiceLocator::Get<IAnalyticsManager>();
    if (_analyticsManager) _analyticsManager->LogDebug(std::string(kName) + " init");
    try {
        if (!ValidateSettings()) {
            base::Log::Error("{}: appsflyer ValidateSettings error", kName);
            refused = true;
            return;
        }
        // Without an analytics manager the user counts as no tester and debug mode stays off.
        const bool debug = _analyticsManager != nullptr && _analyticsManager->IsTesterUser();
        platform::IAppsFlyer& sdk = Sdk();
        sdk.SetIsDebug(debug);
        const std::string userId = TervaneUserId();
        if (userId.empty()) {
            if (_analyticsManager) {
                _analyticsManager->LogDebug(std::string(kName) + " can't start, cause Tervane.Instance.UserID IsNullOrEmpty",
                                            true);
            }
            // Waiting for the id is not a failure, so refused stays false. The next attempt starts
            // from the top and repeats the settings check and SetIsDebug.
            Invoke(1.0, [this] { TryToInit(); });
            return;
        }
        // The id is set before InitSDK and StartSDK, so that the SDK already knows the player when
        // it starts.
        setCustomerUserID(userId);
        auto* device = engine::Application::Current().Platform().device;
        const std::string appIdentifier = device ? device->ApplicationIdentifier() : std::string();
        platform::AppsFlyerCallbacks callbacks{Callback(&AppsFlyerAnalyticServicePlatform::onConversionDataSuccess),
                                               Callback(&AppsFlyerAnalyticServicePlatform::onConversionDataFail),
                                               Callback(&AppsFlyerAnalyticServicePlatform::onAppOpenAttribution),
                                               Callback(&AppsFlyerAnalyticServicePlatform::onAppOpenAttributionFailure)};
        sdk.InitSDK(AppsflyerDevKey, appIdentifier, std::move(callbacks));
        sdk.StartSDK();
        // Reached if neither SDK call threw; otherwise the catch below marks the adapter as
        // refused and the start is not reported as complete.
        InitComplete();
        // The developer key stays out of the line.
        if (_analyticsManager) {
            _analyticsManager->LogDebug(std::string(kName) + " InitComplete IosAppNumberID: " + IosAppNumberID +
                                            " UwpAppID: " + UwpAppID + " AppIdentifier: " + appIdentifier +
                                            " DebugLogging: " + (debug ? "True" : "False"),
                                        true);
        }
    } catch (const std::exception& ex) {
        // Covers a missing SDK too, since Sdk() throws. The exception ends here, so the caller
        // learns of it through the log alone.
        refused = true;
        base::Log::Error("AppsflyerAnalyticsServicePlatform:Init error {}", ex.what());
    }
}

std::function<void(const std::string&)> AppsFlyerAnalyticServicePlatform::Callback(
    void (AppsFlyerAnalyticServicePlatform::*method)(const std::string&)) {
    // The SDK may keep a callback longer than this adapter lives. The reference is captured by
    // value and tested at each call, so a late reply is dropped instead of reaching a destroyed
    // object.
    const engine::Ref<AppsFlyerAnalyticServicePlatform> self(this);
    return [self, method](const std::string& text) {
        if (auto* adapter = self.Get()) (adapter->*method)(text);
    };
}

void AppsFlyerAnalyticServicePlatform::setCustomerUserID(const std::string& userId) {
    Sdk().SetCustomerUserId(userId);
    if (_analyticsManager) {
        _analyticsManager->LogDebug(std::string(kName) + "::setCustomerUserID - User ID is " + userId, true);
    }
}

void AppsFlyerAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    try {
        AnalyticsParameters parameters = event.Parameters();
        // Added to a copy, so the event itself is unchanged. Just the pass-through branch sends
        // the quantity; the renamed events below build their own short parameter lists.
        AddOwnParameter(parameters, "af_quantity", WholeAmount(event));
        const platform::SdkTextParameters values = AsTexts(parameters);
        const std::string& key = event.EventKey();
        platform::IAppsFlyer& sdk = Sdk();
        // The chain maps the game's keys to the SDK's names. For example, "vx_user_level" with
        // level 7 is sent as "af_level_achieved" with af_level "7", and none of the event's other
        // parameters go along.
        if (key == "vx_tutorial_completed") {
            sdk.SendEvent("af_tutorial_completion", {{"af_success", "true"}});
        } else if (key == "vx_user_level") {
            sdk.SendEvent("af_level_achieved", {{"af_level", std::to_string(event.pr_level())}});
        } else if (key == "vx_achievement") {
            sdk.SendEvent("af_achievement_unlocked", {{"af_content_id", event.pr_content_id()}});
        } else if (key == "vx_social_signup") {
            sdk.SendEvent("af_login", {});
        } else if (key == "vx_purchase_checkout") {
            // The price is taken from the converted texts, so it is empty if the event has no
            // pr_amount.
            sdk.SendEvent("af_initiated_checkout", {{"af_content_id", event.pr_content_id()},
                                                    {"af_price", Find(values, "pr_amount")},
                                                    {"af_currency", event.pr_currency()}});
        } else if (key == "vx_purchase_success") {
            // No SendEvent here: the purchase reaches the SDK through the validation call.
            PurchaseSuccess(event);
        } else {
            if (_analyticsManager) _analyticsManager->LogDebug(std::string(kName) + ": TrackEvent : " + key, true);
            sdk.SendEvent(key, values);
        }
    } catch (const std::exception& ex) {
        base::Log::Info("{}: Exception", kName);
        base::Log::Info(ex.what());
        // Rethrows the same exception, so the caller knows that the event was not delivered.
        throw;
    }
}

// Splits the receipt into the signed text and its signature, which the SDK checks against
// GooglePublicKey. The verdict comes later through one of the two didFinish handlers, so a normal
// return does not mean that the purchase was valid.
void AppsFlyerAnalyticServicePlatform::PurchaseSuccess(const AnalyticsEvent& event) {
    if (_analyticsManager) _analyticsManager->LogDebug("Appsflyer receipt validation ANDROID");
    const auto payload = ReadStoreReceipt(event.pr_receipt());
    // Without the store's signed data there is nothing the SDK could validate.
    if (!payload) throw std::invalid_argument("the receipt of " + event.pr_content_id() + " is not a store receipt");
    Sdk().ValidateAndSendInAppPurchase(GooglePublicKey, payload->signature, payload->json, event.pr_amount(),
                                       event.pr_currency(),
                                       Callback(&AppsFlyerAnalyticServicePlatform::didFinishValidateReceipt),
                                       Callback(&AppsFlyerAnalyticServicePlatform::didFinishValidateReceiptWithError));
}

// This handler and the five after it pass the SDK's reply to its log under their own name. They
// change no state of the adapter, so nothing else here depends on whether or when they run.
void AppsFlyerAnalyticServicePlatform::onConversionDataSuccess(const std::string& data) {
    Sdk().Log("onConversionDataSuccess", data);
}
void AppsFlyerAnalyticServicePlatform::onConversionDataFail(const std::string& error) {
    Sdk().Log("onConversionDataFail", error);
}
void AppsFlyerAnalyticServicePlatform::onAppOpenAttribution(const std::string& data) {
    Sdk().Log("onAppOpenAttribution", data);
}
void AppsFlyerAnalyticServicePlatform::onAppOpenAttributionFailure(const std::string& error) {
    Sdk().Log("onAppOpenAttributionFailure", error);
}
void AppsFlyerAnalyticServicePlatform::didFinishValidateReceipt(const std::string& result) {
    Sdk().Log("didFinishValidateReceipt", result);
}
void AppsFlyerAnalyticServicePlatform::didFinishValidateReceiptWithError(const std::string& error) {
    Sdk().Log("didFinishValidateReceiptWithError", error);
}

}  // namespace Vexmoor::Analytics
