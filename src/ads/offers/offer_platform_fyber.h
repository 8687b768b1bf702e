#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/offers/offer_service.h"
#include "engine/core/object.h"
#include "platform/offer_wall_sdk.h"

namespace Vexmoor::Offer {

/// The offer-wall SDK the adapter talks to: the device's on a phone, a stand-in on the desktop;
/// none where the device has none. Not owned here.
struct OfferWallBackend {
    platform::IOfferWallSdk* sdk = nullptr;
    /// The build's settings: an adapter whose template leaves its id or token empty takes these.
    std::string appId;
    std::string securityToken;
    static OfferWallBackend& Current();
};

/// A reward amount from the network as whole units, cut toward zero and held within 32 bits;
/// none for an amount that is not a number, which must pay nothing.
std::optional<std::int32_t> OfferRewardAmount(double delta);

/// The adapter over the offer network's SDK: starts it with the app's id and token and the
/// player's consent, opens its wall, and asks for the currency earned there after each visit.
class OfferPlatformFyber : public engine::Component, public IOfferPlatform {
public:
    std::string _appID;
    /// A secret of the app's account: never logged.
    std::string _securityToken;
    bool _notifyUserOnReward = true;

    void Init(bool useBackendRewards) override;
    void ShowOffersWindow(OffersWindowCallbacks callbacks) override;
    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(engine::TypeBuilder<OfferPlatformFyber>& b);

private:
    static platform::IOfferWallSdk* Sdk() { return OfferWallBackend::Current().sdk; }
    void RequestClientSideRewards();
    void OnAdAvailable(const platform::IOfferWallSdk::Advert& advert);
    void OnAdFinished(const platform::IOfferWallSdk::AdResult& result);
    void OnCurrencyReceived(const platform::IOfferWallSdk::CurrencyResponse& response);
    // By value: a callback may ask for the wall again, which replaces the kept ones.
    static void Call(std::function<void()> callback) {
        if (callback) callback();
    }

    bool _useBackendRewards = false;
    // Those of the last request, kept until the next one.
    std::function<void()> _showCallback, _closeCallback, _errorCallback;
    /// The subscription to the SDK while enabled; 0 for none.
    int subscription = 0;
    platform::IOfferWallSdk* subscribedTo = nullptr;
};

}  // namespace Vexmoor::Offer
