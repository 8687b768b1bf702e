/*
 * Starts the Tervane SDK with the data lake's endpoints and keys, then records game events through
 * it. OnCreated fills the configuration, which has to happen before TryToInit validates it and
 * copies it into the start settings. TrackEvent replaces the game's "pr_amount" with a
 * whole-number "amount" and records the event under its key, but a successful purchase goes to
 * RecordPurchase and becomes a transaction instead. Start-up failures are logged and leave the
 * adapter uninitialized; failures in TrackEvent are logged and thrown on.
 */
#include "analytics/outside_adapters/tervane_analytic_service_platform.h"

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

constexpr const char* kName = "TervaneAnalyticServicePlatform";

platform::ITervaneAnalytics& Sdk() {
    platform::ITervaneAnalytics* sdk = OutsideSdks::Current().tervane;
    if (sdk == nullptr) throw std::runtime_error("the Tervane SDK is missing on this device");
    return *sdk;
}

}  // namespace

void TervaneAnalyticServicePlatform::Describe(engine::TypeBuilder<TervaneAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
    b.Field("configuration", &TervaneAnalyticServicePlatform::configuration);
}

void TervaneAnalyticServicePlatform::OnCreated() {
    // The Tervane project shares the data lake's endpoints and keys.
    configuration.TakeNamed(AdapterSettings::Current().dataLake);
    // The result is not acted on here; TryToInit validates again and refuses to start on a bad
    // configuration.
    configuration.Validate(kName);
}

void TervaneAnalyticServicePlatform::TryToInit() {
    if (IsInited) return;
    try {
        _analyticsManager = ServiceLocator::Get<IAnalyticsManager>();
        if (_analyticsManager) _analyticsManager->LogDebug(std::string(kName) + " init", true);
        if (!configuration.Validate(kName)) {
            base::Log::Error("{}: ValidateSettings error", kName);
            return;
        }
        platform::TervaneStart start;
        // Tester users get 0 and everyone else 1; without a manager the user counts as no tester,
        // so the value is 1.
        start.environment = _analyticsManager != nullptr && _analyticsManager->IsTesterUser() ? 0 : 1;
        auto* device = engine::Application::Current().Platform().device;
        // Without a device object the SDK starts with an empty version text instead of failing.
        start.clientVersion = device ? device->ApplicationVersion() : std::string();
        start.collectUrl = configuration.collectUrl;
        start.engageUrl = configuration.engageUrl;
        start.environmentKeyDev = configuration.environmentKeyDev;
        start.environmentKeyLive = configuration.environmentKeyLive;
        start.hashSecret = configuration.hashSecret;
        platform::ITervaneAnalytics& sdk = Sdk();
        sdk.Start(start);
        // Follows Start, so that the adapter does not count as ready if the SDK is missing or its
        // start throws. The user and session ids are read afterwards for the log line.
        InitComplete();
        if (_analyticsManager) {
            _analyticsManager->LogDebug(std::string(kName) + " InitComplete. userID:" + sdk.CurrentUserId() +
                                            ", sessionID:" + sdk.LastSessionId(),
                                        true);
        }
    } catch (const std::exception& ex) {
        base::Log::Error("TervaneAnalyticsServicePlatform:Init error {}", ex.what());
    }
}

void TervaneAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    try {
        platform::ITervaneAnalytics& sdk = Sdk();
        const std::int32_t amount = WholeAmount(event);
        AnalyticsParameters parameters;
        for (const auto& parameter : event.Parameters()) {
            // Left out because the whole number added below takes its place: a "pr_amount" of "5"
            // is sent as "amount" 5, and "0.99" as 0. An event that already has an "amount" key
            // makes AddOwnParameter throw.
            if (parameter.first != "pr_amount") parameters.push_back(parameter);
        }
        AddOwnParameter(parameters, "amount", amount);
        if (event.EventKey() == "vx_purchase_success") {
            // The purchase is recorded as a transaction only; returning here keeps it from being
            // recorded as a named event too.
            RecordPurchase(event, sdk);
            return;
        }
        sdk.RecordEvent(event.EventKey(), parameters).Run();
    } catch (const std::exception& ex) {
        base::Log::Info("{}: Exception", kName);
        base::Log::Info(ex.what());
        throw;
    }
}

void TervaneAnalyticServicePlatform::RecordPurchase(const AnalyticsEvent& event, platform::ITervaneAnalytics& sdk) {
    platform::TervanePurchase purchase;
    const std::string itemId = event.pr_content_id();
    const std::string itemType = event.pr_content_type();
    purchase.transactionName = itemId;
    purchase.transactionType = "PURCHASE";
    purchase.itemName = itemId;
    // An event without a content type still gets a usable item type.
    purchase.itemType = itemType.empty() ? "item" : itemType;
    purchase.itemAmount = 1;
    purchase.realCurrency = event.pr_currency();
    const std::string priceText = event.pr_amount();
    const std::optional<base::Decimal> price = base::Decimal::Parse(priceText);
    if (!price) base::Log::Warning("{}: the price \"{}\" is not a number; recorded as 0", kName, priceText);
    // Uses the full decimal price, not the whole amount. A price that cannot be read is recorded
    // as 0 so that the transaction itself is kept, unlike the GameAnalytics adapter, which throws.
    purchase.realCurrencyAmount = price ? sdk.ConvertCurrency(purchase.realCurrency, *price) : 0;
    purchase.server = "GOOGLE";
    purchase.receipt = event.pr_receipt();
    // A receipt not in the store's usual form still leaves the purchase on record, unsigned.
    const auto payload = ReadStoreReceipt(purchase.receipt);
    if (payload) purchase.receiptSignature = payload->signature;
    // True both when the receipt could not be read and when it was read but holds an empty
    // signature.
    if (purchase.receiptSignature.empty()) {
        base::Log::Warning("{}: the receipt of {} has no signature; recorded without one", kName, itemId);
    }
    purchase.productId = itemId;
    sdk.RecordPurchase(purchase).Run();
}

}  // namespace Vexmoor::Analytics
