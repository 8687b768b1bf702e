#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Offer {

/// Optional callbacks of one request to show the wall.
struct OffersWindowCallbacks {
    std::function<void()> onShow;
    std::function<void()> onClose;
    std::function<void()> onError;
};

/// The offer wall, as the rest of the game sees it: whether one exists for this store, a request
/// to open it, and each reward it pays (currency id, amount).
class IOfferService : public virtual IService {
public:
    base::Event<const std::string&, std::int32_t> RewardEvent;
    virtual void ShowOffersWindow(OffersWindowCallbacks callbacks = {}) = 0;
    virtual bool IsOfferAvailable() const = 0;
};

/// One offer-wall network behind the service.
class IOfferPlatform {
public:
    virtual ~IOfferPlatform() = default;
    base::Event<const std::string&, std::int32_t> RewardEvent;
    virtual void Init(bool useBackendRewards) = 0;
    virtual void ShowOffersWindow(OffersWindowCallbacks callbacks) = 0;
};

/// Which adapter template a store uses.
struct OfferServiceStoreConfig {
    STORE Store = STORE::GooglePlay;
    /// An object template's address; the object carries one IOfferPlatform.
    std::string OfferPlatformConfigTemplate;
    static void Describe(engine::TypeBuilder<OfferServiceStoreConfig>& b);
};

struct OfferServiceConfig : ServiceConfig {
    /// The game's own server credits the rewards: the client neither asks for them nor pays them.
    bool _useBackendRewards = false;
    std::vector<OfferServiceStoreConfig> _stores;

    bool UseBackendRewards() const { return _useBackendRewards; }
    const std::vector<OfferServiceStoreConfig>& Stores() const { return _stores; }
    static void Describe(engine::TypeBuilder<OfferServiceConfig>& b);
};

/// Lets the player earn currency on an outside offer wall: picks the current store's adapter,
/// forwards the requests to open the wall, and pays what the wall reports into the wallet.
class OfferService : public ServiceWithConfig, public IOfferService {
public:
    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<OfferServiceConfig>(); }
    void ShowOffersWindow(OffersWindowCallbacks callbacks = {}) override;
    bool IsOfferAvailable() const override { return _offerPlatform != nullptr; }

    const OfferServiceConfig& Config() const { return ServiceWithConfig::Config<OfferServiceConfig>(); }
    static void Describe(engine::TypeBuilder<OfferService>& b);

private:
    void OnRewardGet(const std::string& currencyId, std::int32_t amount);
    void WarnNoPlatform() const;

    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    /// Lives on a child of the service's object.
    IOfferPlatform* _offerPlatform = nullptr;
};

}  // namespace Vexmoor::Offer
