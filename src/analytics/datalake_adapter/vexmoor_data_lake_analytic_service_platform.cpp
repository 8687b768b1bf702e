/*
 * Starts the data-lake client and turns the game's analytics events into that client's records.
 * TryToInit validates the endpoints taken over in OnCreated, then starts the client through
 * DataLakeStartRecord, which ForgetMeDelivery uses as well. After that TrackEvent sends each event
 * down one of two paths: a purchase success becomes a transaction in RecordPurchase, anything else
 * a game event with its parameters copied. Start-up errors end in the log, while errors in
 * tracking are logged and thrown on to the caller.
 */
#include "analytics/datalake_adapter/vexmoor_data_lake_analytic_service_platform.h"

#include <charconv>

#include "analytics/service/adapter_settings.h"
#include "analytics/service/store_receipt.h"
#include "base/decimal.h"
#include "base/log.h"
#include "datalake/vdl.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Analytics {
namespace {

constexpr const char* kName = "VexmoorDataLakeAnalyticServicePlatform";

VexmoorDL::Value ClientValue(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return VexmoorDL::Value(*number);
    // An integer is handled above, so text is expected here; std::get throws on any other kind,
    // which TrackEvent logs and passes on.
    return VexmoorDL::Value(std::get<std::string>(value));
}

/// The price as the store's text gives it, read at single precision in the invariant culture.
std::optional<base::Decimal> PriceOf(const std::string& text) {
    float price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The number must use up the whole text. "4.99" is read, "4,99" stops at the comma with a rest
    // left over, and "$4.99" or an empty text fails at once; the last three give no price.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return base::Decimal::FromFloat(price);
}

}  // namespace

void VexmoorDataLakeAnalyticServicePlatform::Describe(engine::TypeBuilder<VexmoorDataLakeAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
    b.Field("configuration", &VexmoorDataLakeAnalyticServicePlatform::configuration);
}

void VexmoorDataLakeAnalyticServicePlatform::OnCreated() {
    configuration.TakeNamed(AdapterSettings::Current().dataLake);
    configuration.Validate(kName);
}

void VexmoorDataLakeAnalyticServicePlatform::TryToInit() {
    if (IsInited) return;
    _analyticsManager = ServiceLocator::Get<IAnalyticsManager>();
    if (_analyticsManager) _analyticsManager->LogDebug(std::string(kName) + " init", true);
    try {
        // Returning here skips InitComplete, so a later call can try again.
        if (!configuration.Validate(kName)) {
            base::Log::Error("{}: ValidateSettings error", kName);
            return;
        }
        // Throws when there is no client; the catch below turns that into a log line, and
        // InitComplete is not reached.
        StartClient();
        InitComplete();
        VexmoorDL::VDL* client = VexmoorDL::VDL::Instance();
        if (_analyticsManager && client) {
            _analyticsManager->LogDebug(std::string(kName) + " InitComplete. userID:" + client->UserID().value_or("") +
                                            ", deviceID:" + client->DeviceID +
                                            ", sessionID:" + client->SessionID.value_or(""),
                                        true);
        }
    } catch (const std::exception& ex) {
        base::Log::Error("{}: init error {}", kName, ex.what());
    }
}

// Both environment keys go into the record for every player; environmentKey alone picks, with 0
// for a tester and 1 for everyone else. A resent forget-me is built here too, so it goes to the
// same endpoints as normal tracking.
VexmoorDL::ConfigurationVDL DataLakeStartRecord(const EndpointConfiguration& configuration, bool tester) {
    VexmoorDL::ConfigurationVDL start;
    start.environmentKey = tester ? 0 : 1;
    start.useApplicationVersion = true;
    start.collectUrl = configuration.collectUrl;
    start.engageUrl = configuration.engageUrl;
    start.environmentKeyDev = configuration.environmentKeyDev;
    start.environmentKeyLive = configuration.environmentKeyLive;
    start.hashSecret = configuration.hashSecret;
    return start;
}

void VexmoorDataLakeAnalyticServicePlatform::StartClient() {
    // Decided once, at the start. Without an analytics manager the player counts as no tester and
    // gets environment 1.
    const bool tester = _analyticsManager != nullptr && _analyticsManager->IsTesterUser();
    VexmoorDL::VDL* client = VexmoorDL::VDL::Instance();
    if (client == nullptr) throw std::runtime_error("the data-lake client is gone");
    client->StartSDK(DataLakeStartRecord(configuration, tester));
}

void VexmoorDataLakeAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    try {
        // The client is gone only once the application is quitting: what comes then is not recorded.
        VexmoorDL::VDL* client = VexmoorDL::VDL::Instance();
        if (client == nullptr) return;
        // A purchase is recorded as a transaction only, not as a game event besides, so it appears
        // once in the data.
        if (event.EventKey() == "vx_purchase_success") {
            RecordPurchase(*client, event);
            return;
        }
        VexmoorDL::GameEventVDL gameEvent(event.EventKey());
        for (const auto& [key, value] : event.Parameters()) gameEvent.AddParam(key, ClientValue(value));
        client->RecordEvent(gameEvent).Run();
    } catch (const std::exception& ex) {
        base::Log::Info("{}: Exception", kName);
        base::Log::Info(ex.what());
        throw;
    }
}

// Catches nothing itself: what is thrown here reaches TrackEvent's handler, and the purchase is
// then not recorded.
void VexmoorDataLakeAnalyticServicePlatform::RecordPurchase(VexmoorDL::VDL& client, const AnalyticsEvent& event) {
    const std::string itemId = event.pr_content_id();
    const std::string itemType = event.pr_content_type();
    const std::string placement = event.pr_placement();
    const std::string receipt = event.pr_receipt();

    VexmoorDL::ProductVDL received;
    // One unit of the bought item. An event without a type or placement is filed under "item" and
    // "shop", so these two are never empty in the record.
    received.AddItem(itemId, itemType.empty() ? "item" : itemType, placement.empty() ? "shop" : placement, 1);

    // A price the store wrote in some other form still leaves the purchase on record, as money
    // spent that could not be counted.
    const std::optional<base::Decimal> price = PriceOf(event.pr_amount());
    if (!price) base::Log::Warning("{}: the price \"{}\" is not a number; recorded as 0", kName, event.pr_amount());
    VexmoorDL::ProductVDL spent;
    const std::string currency = event.pr_currency();
    // The currency is kept even when the price cannot be read: "4,99" with EUR is recorded as 0 in
    // EUR.
    spent.SetRealCurrency(currency, price ? VexmoorDL::ProductBase::ConvertCurrency(currency, *price) : 0);

    VexmoorDL::TransactionVDL transaction(itemId, "PURCHASE", received, spent);
    transaction.SetServer("GOOGLE");
    // A receipt not in the store's usual form is kept as it came, without a signature, rather
    // than losing the purchase.
    if (!receipt.empty()) transaction.SetReceipt(receipt);
    const auto payload = ReadStoreReceipt(receipt);
    // A receipt that cannot be read and one with an empty signature are treated alike: a warning,
    // and the transaction goes out unsigned.
    if (payload && !payload->signature.empty()) {
        transaction.SetReceiptSignature(payload->signature);
    } else {
        base::Log::Warning("{}: the receipt of {} has no signature; recorded without one", kName, itemId);
    }
    // The same id names the received item, the transaction and the product.
    transaction.SetProductId(itemId);
    client.RecordEvent(transaction).Run();
}

}  // namespace Vexmoor::Analytics
