/*
 * Starts the Facebook SDK, reports launches to it and forwards game events as app events. Start-up
 * state is shared through FacebookUtils, so this adapter may begin the SDK's initialization or
 * join one begun elsewhere; either way OnInitialized does the launch reporting and calls
 * InitComplete. Returning from pause reports a launch again, or takes the start-up path if the SDK
 * is not ready yet. TrackEvent sends an event under its own key first and then, for a few keys, a
 * second one under the SDK's standard name.
 */
#include "analytics/outside_adapters/facebook_analytic_service_platform.h"

#include <stdexcept>

#include "analytics/outside_adapters/adapter_values.h"
#include "analytics/service/outside_sdks.h"
#include "base/decimal.h"
#include "base/log.h"
#include "engine/prefs/prefs.h"
#include "framework/services/service_locator.h"
#include "framework/utils/platform_utils.h"

namespace Vexmoor::Analytics {
namespace {

constexpr const char* kName = "FacebookAnalyticsServicePlatform";
constexpr const char* kFirstLaunch = "fb_mobile_first_app_launch";

// Throws on a missing SDK, where SdkReady answers false; the callers that must not fail therefore
// catch or ask SdkReady first.
platform::IFacebookSdk& Sdk() {
    platform::IFacebookSdk* sdk = OutsideSdks::Current().facebook;
    if (sdk == nullptr) throw std::runtime_error("the social SDK is missing on this device");
    return *sdk;
}

bool SdkReady() {
    platform::IFacebookSdk* sdk = OutsideSdks::Current().facebook;
    return sdk != nullptr && sdk->IsInitialized();
}

}  // namespace

void FacebookAnalyticServicePlatform::Describe(engine::TypeBuilder<FacebookAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
    b.Field("TrackAppLaunch", &FacebookAnalyticServicePlatform::TrackAppLaunch);
    b.Field("TrackInstall", &FacebookAnalyticServicePlatform::TrackInstall);
}

// The manager is fetched in TryToInit, so a message logged before that, or when none was found, is
// dropped.
void FacebookAnalyticServicePlatform::LogDebug(const std::string& message, bool force) {
    if (_analyticsManager) _analyticsManager->LogDebug(message, force);
}

void FacebookAnalyticServicePlatform::TryToInit() {
    if (IsInited) return;
    try {
        _analyticsManager = ServiceLocator::Get<IAnalyticsManager>();
        if (Sdk().IsInitialized()) {
            LogDebug(std::string(kName) + " already inited", true);
            OnInitialized();
            return;
        }
        // The subscription comes before StartSdk so that a completion announced during the start
        // is not missed. It also covers the case where StartSdk returns early because the
        // initialization is already under way.
        Utils::FacebookUtils::SubscribeFacebookInitialized(GetLifetime(), [this] { OnInitialized(); });
        StartSdk();
    } catch (const std::exception& ex) {
        base::Log::Error("{}:Init error {}", kName, ex.what());
    }
}

void FacebookAnalyticServicePlatform::StartSdk() {
    if (Utils::FacebookUtils::IsFacebookInitializingStarted()) {
        LogDebug(std::string(kName) + " initializing already started", true);
        return;
    }
    LogDebug(std::string(kName) + " start FB.Init", true);
    // Set before Init, so that a further StartSdk call finds the flag and does not call Init a
    // second time.
    Utils::FacebookUtils::SetFacebookInitializingStarted(true);
    // Completion is announced through FacebookUtils and not to this object directly, so the
    // subscribers there hear of it whoever started the SDK.
    Sdk().Init([] { Utils::FacebookUtils::OnFacebookInitialized(); }, [](bool) {});
}

void FacebookAnalyticServicePlatform::OnInitialized() {
    LogDebug(std::string(kName) + " Inited ", true);
    platform::IFacebookSdk& sdk = Sdk();
    if (!sdk.AutoLogAppEventsEnabled()) {
        // One string serves as both the stored key and the event name. The key is written before
        // the event is sent, so a failed send is not repeated at the next launch. With
        // TrackInstall off the key is not written, and switching it on later still sends the event
        // once.
        if (!engine::Prefs::HasKey(kFirstLaunch) && TrackInstall) {
            engine::Prefs::SetInt(kFirstLaunch, 1);
            sdk.LogAppEvent(kFirstLaunch, std::nullopt, {});
        }
        if (TrackAppLaunch) sdk.LogAppEvent("fb_mobile_activate_app", std::nullopt, {});
    }
    sdk.ActivateApp();
    InitComplete();
}

void FacebookAnalyticServicePlatform::LogLaunch() {
    platform::IFacebookSdk& sdk = Sdk();
    if (!sdk.AutoLogAppEventsEnabled() && TrackAppLaunch) sdk.LogAppEvent("fb_mobile_activate_app", std::nullopt, {});
    sdk.ActivateApp();
}

void FacebookAnalyticServicePlatform::OnPauseChanged(bool paused) {
    if (paused || OutsideSdks::Current().facebook == nullptr) return;
    try {
        if (SdkReady()) {
            LogLaunch();
            return;
        }
        Utils::FacebookUtils::SubscribeFacebookInitialized(GetLifetime(), [this] {
            Sdk().ActivateApp();
            InitComplete();
        });
        StartSdk();
    } catch (const std::exception& ex) {
        base::Log::Error("{}:Init error {}", kName, ex.what());
    }
}

void FacebookAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    if (!SdkReady()) return;
    try {
        platform::IFacebookSdk& sdk = Sdk();
        const std::int32_t amount = WholeAmount(event);
        const std::string& key = event.EventKey();
        // Must stand before the general LogAppEvent below, or the purchase would be sent from here
        // as well.
        if (key == "vx_purchase_success") return;
        sdk.LogAppEvent(key, static_cast<float>(amount), event.Parameters());
        if (key == "vx_tutorial_completed") {
            sdk.LogAppEvent("fb_mobile_tutorial_completion", static_cast<float>(event.pr_step()), {});
        } else if (key == "vx_user_level") {
            sdk.LogAppEvent("fb_mobile_level_achieved", 0.0f, {{"fb_level", event.pr_level()}});
        } else if (key == "vx_achievement") {
            sdk.LogAppEvent("fb_mobile_achievement_unlocked", 0.0f, {{"fb_description", event.pr_content_id()}});
        } else if (key == "vx_purchase_checkout" && !sdk.AutoLogAppEventsEnabled()) {
            // The price is parsed again because WholeAmount drops fractions: for "0.99" the event
            // under its own key carries 0, and the standard checkout event carries 0.99. Text that
            // is no number throws after the first event has gone out.
            const auto price = base::Decimal::Parse(event.pr_amount());
            if (!price) throw std::invalid_argument("the checkout price \"" + event.pr_amount() + "\" is not a number");
            sdk.LogAppEvent("fb_mobile_initiated_checkout", static_cast<float>(price->ToDouble()),
                            {{"fb_currency", event.pr_currency()}, {"fb_content_id", event.pr_content_id()}});
        }
    } catch (const std::exception& ex) {
        LogDebug(std::string(kName) + " Exception " + ex.what(), false);
        throw;
    }
}

}  // namespace Vexmoor::Analytics
