/*
 * Runs a visit to the outside offer wall from start to payout. OnEnabled subscribes to the SDK and
 * Init starts it; ShowOffersWindow then stores the caller's callbacks and sends a request, whose
 * answer comes back through the subscription. OnAdAvailable opens the wall, OnAdFinished asks for
 * the currency earned, and OnCurrencyReceived turns the answer into whole units and raises
 * RewardEvent. The steps share the stored callbacks and the subscription, so the SDK's answers
 * reach nobody here unless OnEnabled has run.
 */
#include "ads/offers/offer_platform_fyber.h"

#include <cmath>
#include <limits>

#include "analytics/consent/gdpr_service.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Offer {
namespace {

/// The offer network's privacy string for the US: notice given, no opt-out of sale, not covered by
/// a service-provider agreement.
constexpr const char* kUsPrivacy = "1YNN";

bool ConsentGiven() {
    auto* consent = ServiceLocator::Get<GDPR::GDPRService>(true);
    return consent != nullptr && consent->IsGDPRAccepted();
}

bool DebugBuild() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    return device != nullptr && device->IsDebugBuild();
}

}  // namespace

OfferWallBackend& OfferWallBackend::Current() { return engine::Application::Current().State<OfferWallBackend>(); }

// Infinities give none as well, not just NaN. For finite input the fraction goes first and the
// limits apply after: 2.9 becomes 2, -2.9 becomes -2 and 3000000000.0 becomes 2147483647.
std::optional<std::int32_t> OfferRewardAmount(double delta) {
    if (!std::isfinite(delta)) return std::nullopt;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // A double holds both 32-bit limits exactly, so the clamped value fits; converting one outside
    // the range would be undefined behaviour.
    return static_cast<std::int32_t>(std::clamp(std::trunc(delta), kLowest, kHighest));
}

void OfferPlatformFyber::Describe(engine::TypeBuilder<OfferPlatformFyber>& b) {
    b.Field("_appID", &OfferPlatformFyber::_appID);
    b.Field("_securityToken", &OfferPlatformFyber::_securityToken);
    b.Field("_notifyUserOnReward", &OfferPlatformFyber::_notifyUserOnReward);
}

void OfferPlatformFyber::Init(bool useBackendRewards) {
    _useBackendRewards = useBackendRewards;
    const OfferWallBackend& build = OfferWallBackend::Current();
    if (_appID.empty()) _appID = build.appId;
    if (_securityToken.empty()) _securityToken = build.securityToken;
    platform::IOfferWallSdk* sdk = Sdk();
    if (sdk == nullptr) {
        base::Log::Warning("OfferPlatformFyber : this device has no offer wall");
        return;
    }
    // Consent and the privacy string go in before Start, so the SDK has them when it starts.
    sdk->SetGdprConsent(ConsentGiven());
    sdk->SetUsPrivacyString(kUsPrivacy);
    if (DebugBuild()) sdk->SetLogging(true);
    if (_appID.empty() || _securityToken.empty()) {
        base::Log::Error("OfferPlatformFyber : MISSING _appID and _securityToken on OfferPlatformFyber config");
        return;
    }
    sdk->Start(_appID, _securityToken);
    RequestClientSideRewards();
}

void OfferPlatformFyber::RequestClientSideRewards() {
    if (_useBackendRewards) return;
    if (platform::IOfferWallSdk* sdk = Sdk()) sdk->RequestCurrency(_notifyUserOnReward);
}

void OfferPlatformFyber::ShowOffersWindow(OffersWindowCallbacks callbacks) {
    // All three are replaced before the request goes out, even by empty ones, so an answer that
    // comes at once finds this request's callbacks and not an earlier one's.
    _showCallback = std::move(callbacks.onShow);
    _closeCallback = std::move(callbacks.onClose);
    _errorCallback = std::move(callbacks.onError);
    if (platform::IOfferWallSdk* sdk = Sdk()) sdk->RequestOfferWall(!_useBackendRewards);
}

void OfferPlatformFyber::OnEnabled() {
    platform::IOfferWallSdk* sdk = Sdk();
    // A non-zero id means the handlers are already registered; a second subscription would deliver
    // each reward twice.
    if (sdk == nullptr || subscription != 0) return;
    using Sdk = platform::IOfferWallSdk;
    Sdk::Callbacks callbacks;
    callbacks.nativeError = [this](const std::string& message) {
        base::Log::Error("OfferPlatformFyber : NATIVE ERROR : {}", message);
        Call(_errorCallback);
    };
    callbacks.adAvailable = [this](const Sdk::Advert& advert) { OnAdAvailable(advert); };
    callbacks.adNotAvailable = [this](Sdk::AdFormat) { Call(_errorCallback); };
    callbacks.requestFailed = [this](const std::string& description) {
        base::Log::Info("OnRequestError: {}", description);
        Call(_errorCallback);
    };
    callbacks.adStarted = [](const Sdk::Advert&) {};
    callbacks.adFinished = [this](const Sdk::AdResult& result) { OnAdFinished(result); };
    callbacks.currencyReceived = [this](const Sdk::CurrencyResponse& response) { OnCurrencyReceived(response); };
    callbacks.currencyRequestFailed = [](const Sdk::CurrencyError& error) {
        base::Log::Info("Delta of coins request failed.Error Type: {} Error Code: {} Error Message: {}", error.type,
                        error.code, error.message);
    };
    subscription = sdk->Subscribe(std::move(callbacks));
    subscribedTo = sdk;
}

// Goes to the SDK that issued the id, since Sdk() reads the current backend anew and may name
// another by now. The handlers hold a bare this, so they must be gone before the component is; the
// reset to 0 lets OnEnabled subscribe again.
void OfferPlatformFyber::OnDisabled() {
    if (subscribedTo != nullptr && subscription != 0) subscribedTo->Unsubscribe(subscription);
    subscription = 0;
    subscribedTo = nullptr;
}

void OfferPlatformFyber::OnAdAvailable(const platform::IOfferWallSdk::Advert& advert) {
    if (advert.format != platform::IOfferWallSdk::AdFormat::OfferWall) return;
    if (platform::IOfferWallSdk* sdk = Sdk()) sdk->StartAdvert(advert);
    Call(_showCallback);
}

void OfferPlatformFyber::OnAdFinished(const platform::IOfferWallSdk::AdResult& result) {
    if (result.format != platform::IOfferWallSdk::AdFormat::OfferWall) return;
    base::Log::Info("Ofw closed with result: {} and message: {}", platform::ResultStatusName(result.status),
                    result.message);
    // Asked for before onClose runs, but the answer comes as a separate callback, so onClose
    // cannot count on the reward being there.
    RequestClientSideRewards();
    Call(_closeCallback);
}

void OfferPlatformFyber::OnCurrencyReceived(const platform::IOfferWallSdk::CurrencyResponse& response) {
    base::Log::Info(
        "Delta of coins: {}. Transaction ID: {}. Curreny ID: {}. Currency Name: {}. Is the default currency?: {}",
        response.deltaOfCoins, response.latestTransactionId, response.currencyId, response.currencyName,
        response.isDefault ? "True" : "False");
    const std::optional<std::int32_t> amount = OfferRewardAmount(response.deltaOfCoins);
    if (!amount) {
        base::Log::Warning("OfferPlatformFyber : a reward of {} {} is not a number; nothing is paid",
                           response.deltaOfCoins, response.currencyId);
        return;
    }
    // Zero and negative amounts are raised too, -1.5 as -1; OfferService::OnRewardGet is where
    // they are dropped.
    RewardEvent.Raise(response.currencyId, *amount);
}

}  // namespace Vexmoor::Offer
