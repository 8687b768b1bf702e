/*
 * Connects the game's wallet to one store-specific offer-wall adapter. Load instantiates the
 * template configured for the current store, listens to its RewardEvent and starts it; from then
 * on ShowOffersWindow goes down to the adapter and rewards come up through OnRewardGet, which
 * credits the wallet and raises the service's own RewardEvent. While _offerPlatform is null the
 * wall counts as unavailable.
 */
#include "ads/offers/offer_service.h"

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Offer {

void OfferServiceStoreConfig::Describe(engine::TypeBuilder<OfferServiceStoreConfig>& b) {
    b.Field("Store", &OfferServiceStoreConfig::Store);
    b.Field("OfferPlatformConfigTemplate", &OfferServiceStoreConfig::OfferPlatformConfigTemplate);
}

void OfferServiceConfig::Describe(engine::TypeBuilder<OfferServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("_useBackendRewards", &OfferServiceConfig::_useBackendRewards);
    b.Field("_stores", &OfferServiceConfig::_stores);
}

void OfferService::Describe(engine::TypeBuilder<OfferService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IOfferService>());
    b.Inject("_currencyManager", &OfferService::_currencyManager);
    b.Inject("_analyticsManager", &OfferService::_analyticsManager);
}

void OfferService::Load() {
    base::Log::Info("OfferService: Load");
    LoadServiceConfig();
    bool matched = false;
    for (const OfferServiceStoreConfig& entry : Config().Stores()) {
        if (entry.Store != StoreConstants::GetCurrentStore() || entry.OfferPlatformConfigTemplate.empty()) continue;
        matched = true;
        engine::Object* made = engine::Assets::Current().Instantiate(entry.OfferPlatformConfigTemplate, &GetObject());
        // Activated before Init, so the adapter can subscribe to its SDK in OnEnabled before Init
        // starts that SDK.
        if (made != nullptr) made->SetActive(true);
        _offerPlatform = made != nullptr ? made->GetComponent<IOfferPlatform>() : nullptr;
        if (_offerPlatform == nullptr) {
            WarnNoPlatform();
            continue;
        }
        // Subscribed before Init, which may itself ask for earned rewards: an answer raised during
        // that call already has its listener.
        _offerPlatform->RewardEvent.Subscribe(GetLifetime(), [this](const std::string& currencyId, std::int32_t amount) {
            OnRewardGet(currencyId, amount);
        });
        _offerPlatform->Init(Config().UseBackendRewards());
    }
    // Covers the case of no usable entry; an entry that matched but gave no adapter has warned in
    // the loop. Loading is reported complete either way.
    if (!matched) WarnNoPlatform();
    ServiceLoadingComplete();
}

void OfferService::WarnNoPlatform() const {
    base::Log::Warning(
        "OfferService: Can't find IOfferPlatform config. Please attach valid offer platform in offer service config "
        "for current Store {}.",
        ToString(StoreConstants::GetCurrentStore()));
}

void OfferService::ShowOffersWindow(OffersWindowCallbacks callbacks) {
    if (_offerPlatform == nullptr) {
        base::Log::Warning("OfferService: no offerPlatform for this current Store {}",
                           ToString(StoreConstants::GetCurrentStore()));
        return;
    }
    _offerPlatform->ShowOffersWindow(std::move(callbacks));
}

void OfferService::OnRewardGet(const std::string& currencyId, std::int32_t amount) {
    // The network answers each request for rewards, also when nothing was earned since the last
    // one: that answer pays nothing. Less than nothing is no reward either, and must take nothing.
    if (amount <= 0) {
        if (amount < 0) {
            base::Log::Warning("OfferService: a reward of {} {} is below zero; nothing is paid", amount, currencyId);
        }
        return;
    }
    // For 50 coins the client-side path adds 50 to the wallet and then raises the event; with
    // backend rewards the wallet is left alone and just the event goes out.
    if (!Config().UseBackendRewards() && _currencyManager) {
        _currencyManager->AddCurrency(ConstantsConvert::StringToCurrency(currencyId), amount, REASON::Ads, "offer",
                                      PLACE::Promo);
    }
    RewardEvent.Raise(currencyId, amount);
}

}  // namespace Vexmoor::Offer
