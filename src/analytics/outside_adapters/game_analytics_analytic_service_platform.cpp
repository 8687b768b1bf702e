/*
 * Maps each game event to one GameAnalytics call, chosen by the event's key. Levels started,
 * failed and completed become progression events, resource changes become resource events and a
 * successful purchase becomes a business event; the rest become design events, whose names may
 * carry details joined by colons. TryToInit must have initialized the SDK before events are sent.
 * Failures in TryToInit are logged there, while those in TrackEvent reach the caller directly,
 * since it has no catch of its own.
 */
#include "analytics/outside_adapters/game_analytics_analytic_service_platform.h"

#include <stdexcept>

#include "analytics/outside_adapters/adapter_values.h"
#include "analytics/service/outside_sdks.h"
#include "analytics/service/store_receipt.h"
#include "base/decimal.h"
#include "base/log.h"
#include "datalake/events.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Analytics {
namespace {

platform::IGameAnalytics& Sdk() {
    platform::IGameAnalytics* sdk = OutsideSdks::Current().gameAnalytics;
    if (sdk == nullptr) throw std::runtime_error("the GameAnalytics SDK is missing on this device");
    return *sdk;
}

/// The parts of a composed design event name, each made safe, joined by ":".
std::string Composed(std::initializer_list<std::string> parts) {
    std::string name;
    for (const auto& part : parts) {
        // The colon goes in only once there is text before it: "vx_level_opened", "hard" and "7"
        // give "vx_level_opened:hard:7". An empty part after the first still adds its colon, so
        // the later parts keep their positions.
        if (!name.empty()) name += ':';
        name += GameAnalyticsName(part);
    }
    return name;
}

/// The price in the currency's minor units, counted in decimal so that 0.29 is 29 and not 28.
std::int32_t MinorUnits(const std::string& currency, const std::string& priceText) {
    // Throws on text that is no number, so a purchase is not reported with an invented price.
    const auto price = base::Decimal::Parse(priceText);
    if (!price) throw std::invalid_argument("the price \"" + priceText + "\" is not a number");
    return VexmoorDL::ProductBase::ConvertCurrency(currency, *price);
}

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

}  // namespace

void GameAnalyticsAnalyticServicePlatform::Describe(engine::TypeBuilder<GameAnalyticsAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
}

void GameAnalyticsAnalyticServicePlatform::TryToInit() {
    if (IsInited) return;
    try {
        _analyticsManager = ServiceLocator::Get<IAnalyticsManager>();
        if (_analyticsManager) _analyticsManager->LogDebug("AnalyticsServicePlatform init");
        Sdk().Initialize();
        // Reached only if Initialize did not throw; after a failure the adapter stays
        // uninitialized and a later TryToInit can try again.
        InitComplete();
        if (_analyticsManager) _analyticsManager->LogDebug("AnalyticsServicePlatform InitCompleted");
    } catch (const std::exception& ex) {
        base::Log::Error("GameAnalyticsAnalyticServicePlatform:Init error {}", ex.what());
    }
}

void GameAnalyticsAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    platform::IGameAnalytics& sdk = Sdk();
    const std::int32_t amount = WholeAmount(event);
    // The key is normalized before the comparisons, so "vx.user level" takes the "vx_user_level"
    // branch. The names compared below must therefore be written with underscores.
    const std::string key = GameAnalyticsName(event.EventKey());
    const std::string level = std::to_string(event.pr_level());
    using platform::GAProgressionStatus;
    if (key == "vx_user_level") {
        sdk.NewDesignEvent(key, static_cast<float>(event.pr_level()));
    } else if (key == "vx_level_opened") {
        sdk.NewDesignEvent(Composed({key, event.pr_level_type(), level}), static_cast<float>(event.pr_level()));
    } else if (key == "vx_level_started") {
        // A level that has just started has no score yet, so none is passed; the fail and complete
        // branches pass theirs.
        sdk.NewProgressionEvent(GAProgressionStatus::Start, event.pr_level_type(), level, std::nullopt);
    } else if (key == "vx_level_failed") {
        sdk.NewProgressionEvent(GAProgressionStatus::Fail, event.pr_level_type(), level, event.pr_level_score());
    } else if (key == "vx_level_completed") {
        sdk.NewProgressionEvent(GAProgressionStatus::Complete, event.pr_level_type(), level, event.pr_level_score());
    } else if (key == "vx_new_score") {
        sdk.NewDesignEvent(Composed({key, event.pr_level_type(), level}), static_cast<float>(event.pr_level_score()));
    } else if (key == "vx_achievement") {
        sdk.NewDesignEvent(Composed({key, event.pr_content_id()}), std::nullopt);
    } else if (IsOneOf(key, {"vx_purchase_checkout", "vx_purchase_canceled", "vx_request_checkout", "vx_request_success",
                             "vx_share_checkout", "vx_share_success"})) {
        sdk.NewDesignEvent(Composed({key, event.pr_content_id(), event.pr_placement()}), std::nullopt);
    } else if (key == "vx_purchase_success") {
        // An unreadable receipt gives no payload; the purchase is still sent, with the raw receipt
        // and an empty signature.
        const auto payload = ReadStoreReceipt(event.pr_receipt());
        // The price comes from the "pr_amount" text and not from amount, which would be 0 for
        // "0.99". MinorUnits runs before the call is made, so a bad price means no business event
        // at all.
        sdk.NewBusinessEventGooglePlay(event.pr_currency(), MinorUnits(event.pr_currency(), event.pr_amount()), "iap",
                                       event.pr_content_id(), event.pr_placement(), event.pr_receipt(),
                                       payload ? payload->signature : std::string());
    } else if (key == "vx_purchase_error") {
        sdk.NewDesignEvent(Composed({key, event.pr_content_id(), event.pr_reason()}), std::nullopt);
    } else if (key == "vx_resources_add" || key == "vx_resources_remove") {
        // The flow type tells the SDK whether the resource was gained or spent; the amount is
        // passed on with the sign it came with.
        const auto flow = key == "vx_resources_add" ? platform::GAResourceFlowType::Source : platform::GAResourceFlowType::Sink;
        sdk.NewResourceEvent(flow, event.pr_currency(), static_cast<float>(amount), event.pr_content_type(),
                             event.pr_content_id());
    } else {
        // Keys without a branch of their own go out as the bare name and the whole amount; their
        // other parameters are not sent.
        sdk.NewDesignEvent(key, static_cast<float>(amount));
    }
}

}  // namespace Vexmoor::Analytics
