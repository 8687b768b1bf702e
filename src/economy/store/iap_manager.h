#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "framework/constants/constants.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/network/network_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"
#include "platform/store.h"
#include "ui/popups/popups_manager.h"

template <>
struct engine::EnumTraits<platform::ProductType> {
    static std::span<const engine::EnumEntry<platform::ProductType>> Entries();
};

template <>
struct engine::EnumTraits<platform::InitializationFailureReason> {
    static std::span<const engine::EnumEntry<platform::InitializationFailureReason>> Entries();
};

namespace Vexmoor::IAP {

/// One product the game sells, as the authors configure it.
struct ProductConfig {
    std::string productId;
    platform::ProductType productType = platform::ProductType::Consumable;
    /// US dollars, shown while the store has no price of its own.
    float priceManualUSD = 0;
    std::vector<Currency::CurrencyReward> currencies;
    /// Another product whose price the views show as the old one.
    std::string productIdOldPrice;
    /// Per cent of extra goods the views announce.
    std::int32_t currenciesMoreBonus = 0;
    /// For the authors only.
    std::string customGoods;

    static void Describe(engine::TypeBuilder<ProductConfig>& b);
};

struct IapManagerOfflineConfig : ServiceConfig {
    std::vector<ProductConfig> productConfigs;
    static void Describe(engine::TypeBuilder<IapManagerOfflineConfig>& b);
};

/// Every product the player ever bought, in the order of first purchase; saved under "IAPManager".
struct IapManagerSaveVO {
    std::vector<std::string> AnytimePurchased;
    static void Describe(engine::TypeBuilder<IapManagerSaveVO>& b);
};

/// The latest transactions whose goods were granted, oldest first, saved in the same document as
/// the goods under "IAPTransactions": a store offers a transaction again when its finish did not
/// stick, and a restore offers every one ever made, and neither may grant twice on this device.
struct IapTransactionsSaveVO {
    /// Enough for every offer again that a store makes; the oldest ids go first.
    static constexpr std::size_t kKept = 200;
    std::vector<std::string> Granted;
    static void Describe(engine::TypeBuilder<IapTransactionsSaveVO>& b);
};

/// The device's store as the game reaches it: the phone's own, a stand-in on the desktop, none on
/// a device without one. Not owned here.
struct StoreBackend {
    platform::IStore* store = nullptr;
    static StoreBackend& Current();
};

/// True on an Apple phone or computer, the only devices whose store restores purchases.
bool OnApplePlatform();

/// The purchase service as views and the shop see it.
class IIapManager : public virtual IService {
public:
    base::Event<> Initialized;
    base::Event<> PurchaseStarted;
    base::Event<const ProductConfig&> PurchaseSuccess;
    base::Event<> PurchaseFailed;

    virtual bool IsInitialised() const = 0;
    virtual void BuyProduct(const std::string& productId, PLACE placement) = 0;
    /// The first configured product of exactly that id, or null.
    virtual const ProductConfig* GetProductConfig(const std::string& productId) const = 0;
    /// The store's record, or null while the store is not ready or has no such product.
    virtual const platform::StoreProduct* GetProductInformation(const std::string& productId) const = 0;
    /// The price to show; "" for a product that is not configured.
    virtual std::string GetProductPrice(const std::string& productId) const = 0;
    virtual bool IsProductWasPurchased(const std::string& productId) const = 0;
    virtual void RestorePurchases() = 0;
};

/// Sells the configured products through the device's store: registers them at start-up, buys on
/// request after a network check, grants the goods through the wallet and has them on disk before
/// the store may finish the transaction, remembers every product bought, shows the outcome in a
/// popup and reports each step to analytics.
class IapManagerOffline : public ServiceWithConfig, public IIapManager, public platform::IStoreListener {
public:
    void Load() override;
    bool IsLoaded() const override { return Service::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<IapManagerOfflineConfig>(); }

    bool IsInitialised() const override { return state == State::Initialised; }
    void BuyProduct(const std::string& productId, PLACE placement) override;
    const ProductConfig* GetProductConfig(const std::string& productId) const override;
    const platform::StoreProduct* GetProductInformation(const std::string& productId) const override;
    std::string GetProductPrice(const std::string& productId) const override;
    bool IsProductWasPurchased(const std::string& productId) const override;
    void RestorePurchases() override;

    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StorePurchase& purchase) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

    static void Describe(engine::TypeBuilder<IapManagerOffline>& b);

private:
    enum class State : std::uint8_t { Loading, Initialised, Failed };

    engine::Routine PurchaseRoutine(std::string productId);
    /// For a purchase the store charged whose goods could not be granted: it stays unfinished.
    void RaiseFailedAfterCharge();
    void Grant(const ProductConfig& config);
    void Announce(const ProductConfig& config, const platform::StoreProduct& product);
    bool WasGranted(const std::string& transactionId, const ProductConfig& config) const;
    void RecordGranted(const std::string& transactionId);
    void ShowResultPopup(POPUP popup, const char* title, const char* description);

    engine::Ref<Saves::ISaveService> _saveService;
    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<INetworkManager> _networkManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<UI::IPopupsManager> _popupsManager;

    platform::IStore* store = nullptr;
    State state = State::Loading;
    std::optional<std::string> _productId;
    PLACE _placement = PLACE::Loading;
    IapManagerSaveVO _saveVO;
    IapTransactionsSaveVO _transactions;
    bool _failedAfterCharge = false;
};

}  // namespace Vexmoor::IAP
