/*
 * Sells configured products through the platform's store. Load restores the saved purchase lists
 * and starts the store, which answers through OnInitialized or OnInitializeFailed. BuyProduct
 * passes a request on, or parks one id until the store is ready, and the outcome comes back
 * through ProcessPurchase or OnPurchaseFailed. ProcessPurchase checks the saved lists before
 * granting, to recognise a purchase delivered again, and answers Complete only after the save is
 * written. PurchaseSuccess and PurchaseFailed carry the outcome to subscribers, among them the
 * result popups set up in Load.
 */
#include "economy/store/iap_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/core/routine.h"

std::span<const engine::EnumEntry<platform::ProductType>> engine::EnumTraits<platform::ProductType>::Entries() {
    // Static because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr engine::EnumEntry<platform::ProductType> entries[] = {
        {"Consumable", platform::ProductType::Consumable}, {"NonConsumable", platform::ProductType::NonConsumable}};
    return entries;
}

using platform::InitializationFailureReason;
std::span<const engine::EnumEntry<InitializationFailureReason>> engine::EnumTraits<InitializationFailureReason>::Entries() {
    static constexpr engine::EnumEntry<InitializationFailureReason> entries[] = {
        {"PurchasingUnavailable", InitializationFailureReason::PurchasingUnavailable},
        {"NoProductsAvailable", InitializationFailureReason::NoProductsAvailable},
        {"AppNotKnown", InitializationFailureReason::AppNotKnown}};
    return entries;
}

namespace Vexmoor::IAP {
namespace {

// A linear search is enough: RecordGranted caps the list of transactions, and ProcessPurchase adds
// a product id only when it is absent.
bool Holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Compares the platform's name exactly, case included. Without a device the answer is false, so
// RestorePurchases stops there.
bool OnApplePlatform() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    if (device == nullptr) return false;
    const std::string name = device->PlatformName();
    return name == "iOS" || name == "macOS";
}

void ProductConfig::Describe(engine::TypeBuilder<ProductConfig>& b) {
    b.Field("productId", &ProductConfig::productId);
    b.Field("productType", &ProductConfig::productType);
    b.Field("priceManualUSD", &ProductConfig::priceManualUSD);
    b.Field("currencies", &ProductConfig::currencies);
    b.Field("productIdOldPrice", &ProductConfig::productIdOldPrice);
    b.Field("currenciesMoreBonus", &ProductConfig::currenciesMoreBonus);
    b.Field("customGoods", &ProductConfig::customGoods);
}

void IapManagerOfflineConfig::Describe(engine::TypeBuilder<IapManagerOfflineConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("productConfigs", &IapManagerOfflineConfig::productConfigs);
}

void IapManagerSaveVO::Describe(engine::TypeBuilder<IapManagerSaveVO>& b) {
    b.Field("AnytimePurchased", &IapManagerSaveVO::AnytimePurchased);
}

void IapTransactionsSaveVO::Describe(engine::TypeBuilder<IapTransactionsSaveVO>& b) {
    b.Field("Granted", &IapTransactionsSaveVO::Granted);
}

StoreBackend& StoreBackend::Current() { return engine::Application::Current().State<StoreBackend>(); }

void IapManagerOffline::Describe(engine::TypeBuilder<IapManagerOffline>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IIapManager>());
    b.Inject("_saveService", &IapManagerOffline::_saveService);
    b.Inject("_analyticsManager", &IapManagerOffline::_analyticsManager);
    b.Inject("_networkManager", &IapManagerOffline::_networkManager);
    b.Inject("_currencyManager", &IapManagerOffline::_currencyManager);
    b.Inject("_popupsManager", &IapManagerOffline::_popupsManager);
}

void IapManagerOffline::Load() {
    base::Log::Info("IAPManager: Load");
    LoadServiceConfig();
    // Loaded before the store starts, because the store may deliver an unfinished purchase as soon
    // as it runs and WasGranted needs these lists to recognise it. Without a save service nothing
    // can be written, so ProcessPurchase answers Pending.
    if (Saves::ISaveService* saves = _saveService.Get()) {
        saves->RegisterAndLoad("IAPManager", _saveVO);
        saves->RegisterAndLoad("IAPTransactions", _transactions);
    }
    // Both subscriptions are made before the store starts, so an early outcome already finds its
    // popup.
    PurchaseSuccess.Subscribe(this, [this](const ProductConfig&) {
        ShowResultPopup(POPUP::PurchaseSuccess, "purchasedTitle", "purchasedDesc");
    });
    PurchaseFailed.Subscribe(this, [this] {
        // The store took the money for this one: "nothing was charged" would not be true.
        if (std::exchange(_failedAfterCharge, false)) {
            ShowResultPopup(POPUP::PurchaseFailed, "purchaseFailedTitle", "purchaseKeptDesc");
            return;
        }
        ShowResultPopup(POPUP::PurchaseFailed, "purchaseFailedTitle", "purchaseFailedDesc");
    });
    std::vector<platform::ProductDefinition> products;
    // The store gets only id and type; the manual price stays here as the fallback in
    // GetProductPrice.
    for (const ProductConfig& config : Config<IapManagerOfflineConfig>().productConfigs) {
        products.push_back({config.productId, config.productType});
    }
    base::Log::Info("IAPManager: Initializing IAP now...");
    platform::IStore* device = StoreBackend::Current().store;
    if (device == nullptr) {
        // Moves to the Failed state, so later BuyProduct calls end at once instead of parking an
        // id that nobody would collect.
        OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    device->Initialize(std::move(products), *this);
}

void IapManagerOffline::OnInitialized() {
    base::Log::Info("IAPManager: OnInitialized");
    // `store` and `state` are set before Initialized is raised, so that subscribers can already
    // ask for products and prices.
    store = StoreBackend::Current().store;
    state = State::Initialised;
    base::Log::Info("IAPManager: Initialization successful!");
    Initialized.Raise();
    if (_productId) {
        // The id is moved to a local and the member emptied first: BuyProduct takes a reference
        // and may write _productId itself.
        const std::string parked = *std::exchange(_productId, std::nullopt);
        BuyProduct(parked, _placement);
    }
    ServiceLoadingComplete();
}

void IapManagerOffline::OnInitializeFailed(platform::InitializationFailureReason reason) {
    base::Log::Error("IAPManager: Initializion failed! Reason: {}", engine::EnumName(reason));
    state = State::Failed;
    // Only a parked purchase has someone waiting for an outcome. A failed start without one raises
    // no event and shows no popup.
    if (std::exchange(_productId, std::nullopt)) PurchaseFailed.Raise();
}

void IapManagerOffline::BuyProduct(const std::string& productId, PLACE placement) {
    base::Log::Info("IAPManager: BuyProduct: Purchasing product with id: {}", productId);
    // This exit comes before PurchaseStarted, so no outcome is owed. After that event each path
    // raises PurchaseFailed, parks the id or goes on to the store.
    if (INetworkManager* network = _networkManager.Get(); network != nullptr && !network->CheckNetworkConnection(true)) {
        return;
    }
    PurchaseStarted.Raise();
    // Kept because the store's callbacks carry no placement; Grant and OnPurchaseFailed read it
    // later. A newer call overwrites it.
    _placement = placement;
    if (state == State::Failed) {
        // No store callback will ever come: the spinner must end now.
        base::Log::Warning("IAPManager: BuyProduct: the store could not be started.");
        PurchaseFailed.Raise();
        return;
    }
    if (!IsInitialised()) {
        // There is room for one id: a second request before the store is ready replaces the first.
        _productId = productId;
        base::Log::Warning("IAPManager: BuyProduct: IAPManager not initialized.");
        return;
    }
    const platform::StoreProduct* product = store->FindProduct(productId);
    if (product == nullptr) {
        base::Log::Error("IAPManager: BuyProduct: product with id {} does not exist.", productId);
        PurchaseFailed.Raise();
        return;
    }
    if (!product->availableToPurchase) {
        base::Log::Error("IAPManager: BuyProduct: product with id {} is not available to purchase.", productId);
        // Reported only here, as the branch above has no store product to describe to analytics.
        if (auto* analytics = _analyticsManager.Get()) {
            analytics->PurchaseFailed(*product, platform::PurchaseFailureReason::ProductUnavailable, placement);
        }
        PurchaseFailed.Raise();
        return;
    }
    if (auto* analytics = _analyticsManager.Get()) analytics->PurchaseInitiatedCheckout(*product, placement);
    StartRoutine(PurchaseRoutine(productId));
}

// Takes the id by value because the routine may outlive the caller's string during the wait. It
// only sends the request; the outcome arrives in ProcessPurchase or OnPurchaseFailed.
engine::Routine IapManagerOffline::PurchaseRoutine(std::string productId) {
    // In the authoring tool the store's dialogue is a stand-in that needs a moment.
    if (engine::Application::Current().Platform().inEditor) co_await engine::WaitRealSeconds{2.0};
    if (store != nullptr) store->InitiatePurchase(productId);
}

// Can run more than once for one purchase. Say the first delivery is granted but the write fails:
// the transaction id is recorded in memory and the answer is Pending. On the next delivery
// WasGranted finds that id, Grant is skipped, the write is tried again, and success now gives
// Complete.
platform::PurchaseProcessingResult IapManagerOffline::ProcessPurchase(const platform::StorePurchase& purchase) {
    const std::string& id = purchase.product.id;
    base::Log::Info("IAPManager: Purchase successful for product id: {}", id);
    const ProductConfig* config = GetProductConfig(id);
    if (config == nullptr) {
        // Kept unfinished: a build that knows the product grants it.
        base::Log::Error("IAPManager: ProcessPurchase: product with id {} is not configured.", id);
        RaiseFailedAfterCharge();
        return platform::PurchaseProcessingResult::Pending;
    }
    const std::string& transaction = purchase.transactionId;
    // Taken before the lists change below, since those changes would make it true. The decision to
    // announce further down needs the earlier answer.
    const bool grantedBefore = WasGranted(transaction, *config);
    if (grantedBefore) {
        base::Log::Info("IAPManager: ProcessPurchase: {} ({}) was granted before; nothing is granted again", id,
                        transaction);
    } else {
        // Grant returns silently without a wallet, and the purchase would then be recorded as
        // granted with nothing paid out. A product without currencies needs no wallet and passes.
        if (!config->currencies.empty() && !_currencyManager) {
            base::Log::Error("IAPManager: ProcessPurchase: no wallet for {}; the store keeps the purchase.", id);
            RaiseFailedAfterCharge();
            return platform::PurchaseProcessingResult::Pending;
        }
        Grant(*config);
        // Recorded before WriteNow so that the id is part of that write; otherwise a delivery
        // after a restart would be granted again.
        RecordGranted(transaction);
    }
    // Done for repeated deliveries too, which fills in a missing entry. Consumables are listed as
    // well.
    if (!Holds(_saveVO.AnytimePurchased, config->productId)) _saveVO.AnytimePurchased.push_back(config->productId);
    // The store may finish the transaction only once the goods are on disk.
    const bool written = _saveService && _saveService->WriteNow();
    if (!written) base::Log::Error("IAPManager: ProcessPurchase: {} could not be saved; the store keeps it.", id);
    // Announced even when the write failed, because the goods are already granted in memory. A
    // repeated delivery is not announced again.
    if (!grantedBefore) Announce(*config, purchase.product);
    if (!written) return platform::PurchaseProcessingResult::Pending;
    return platform::PurchaseProcessingResult::Complete;
}

// The flag is up only while Raise runs, so the popup handler picks the text for a charged purchase
// and any other failure gets the usual one. This depends on Raise calling its subscribers before
// it returns.
void IapManagerOffline::RaiseFailedAfterCharge() {
    _failedAfterCharge = true;
    PurchaseFailed.Raise();
    _failedAfterCharge = false;
}

// Pays out `currencies` alone; the config's other goods fields reach subscribers through
// PurchaseSuccess, which carries the whole config.
void IapManagerOffline::Grant(const ProductConfig& config) {
    Currency::ICurrencyManager* wallet = _currencyManager.Get();
    if (wallet == nullptr) return;
    for (const Currency::CurrencyReward& reward : config.currencies) {
        // Zero and negative counts are skipped, so a reward entry can't reduce the balance.
        if (reward.count <= 0) continue;
        wallet->AddCurrency(reward.CurrencyType(), reward.count, REASON::Iap, config.productId, _placement);
    }
}

void IapManagerOffline::Announce(const ProductConfig& config, const platform::StoreProduct& product) {
    if (auto* analytics = _analyticsManager.Get()) {
        analytics->PurchaseSuccess(product.isoCurrencyCode, product.localizedPrice.ToString(), product.id, "",
                                   product.receipt);
    }
    PurchaseSuccess.Raise(config);
}

bool IapManagerOffline::WasGranted(const std::string& transactionId, const ProductConfig& config) const {
    // An empty id identifies nothing, so it is not looked up here and RecordGranted doesn't store
    // it.
    if (!transactionId.empty() && Holds(_transactions.Granted, transactionId)) return true;
    // A product bought once is granted once on this save, also when its transaction is older than
    // the ids kept, or from before they were kept.
    return config.productType == platform::ProductType::NonConsumable && IsProductWasPurchased(config.productId);
}

void IapManagerOffline::RecordGranted(const std::string& transactionId) {
    if (transactionId.empty()) return;
    auto& granted = _transactions.Granted;
    granted.push_back(transactionId);
    // Drops the oldest ids, which stand at the front. With one id over the limit, end minus kKept
    // is the second element, so only the first is erased. The size test keeps that position inside
    // the list.
    if (granted.size() > IapTransactionsSaveVO::kKept) {
        granted.erase(granted.begin(), granted.end() - static_cast<std::ptrdiff_t>(IapTransactionsSaveVO::kKept));
    }
}

void IapManagerOffline::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    base::Log::Error("IAPManager: Purchase failed for product id: {}, reason: {}", product.id, engine::EnumName(reason));
    // Reports the placement of the latest BuyProduct call, as the store's callback has none.
    if (auto* analytics = _analyticsManager.Get()) analytics->PurchaseFailed(product, reason, _placement);
    PurchaseFailed.Raise();
}

// The first match wins if an id is configured twice. The pointer leads into the config's own list,
// so it is valid only while that list is unchanged. Without a config the answer is null, which
// ProcessPurchase treats as an unknown product.
const ProductConfig* IapManagerOffline::GetProductConfig(const std::string& productId) const {
    if (!_serviceConfig) return nullptr;
    const auto& configs = Config<IapManagerOfflineConfig>().productConfigs;
    const auto it = std::find_if(configs.begin(), configs.end(),
                                 [&](const ProductConfig& config) { return config.productId == productId; });
    return it == configs.end() ? nullptr : &*it;
}

const platform::StoreProduct* IapManagerOffline::GetProductInformation(const std::string& productId) const {
    // The state is tested first because `store` is set only in OnInitialized.
    return IsInitialised() ? store->FindProduct(productId) : nullptr;
}

std::string IapManagerOffline::GetProductPrice(const std::string& productId) const {
    const platform::StoreProduct* product = GetProductInformation(productId);
    const ProductConfig* config = GetProductConfig(productId);
    // The manual price stands in when the store has no product or gives an empty or "0" price.
    // With no config either, the result is an empty string.
    if (product == nullptr || product->localizedPriceString.empty() || product->localizedPriceString == "0") {
        return config ? "$" + base::FormatFloat(config->priceManualUSD) : std::string();
    }
    // US dollars are built from the number, so the sign is a plain leading "$" whatever the
    // store's text looks like. Any other currency keeps that text: "4,99 €" with code EUR is
    // returned unchanged.
    if (product->isoCurrencyCode == "USD") return "$" + product->localizedPrice.ToString();
    return product->localizedPriceString;
}

// Answers from the save data, so it works before the store is ready. It is true for a consumable
// too once it has been bought.
bool IapManagerOffline::IsProductWasPurchased(const std::string& productId) const {
    return Holds(_saveVO.AnytimePurchased, productId);
}

void IapManagerOffline::RestorePurchases() {
    base::Log::Info("IAPManager: RestorePurchases: Restoring purchases");
    if (!IsInitialised()) {
        base::Log::Warning("IAPManager: RestorePurchases: IAPManager not initialized.");
        return;
    }
    // macOS passes this test as well as iOS.
    if (!OnApplePlatform()) {
        base::Log::Warning("IAPManager: RestorePurchases: Device is not iOS, no need to call this method.");
        return;
    }
    // The callback tells only whether the request succeeded and hands over no products; success
    // raises no event here.
    store->RestoreTransactions([this](bool success) {
        if (!success) PurchaseFailed.Raise();
    });
}

void IapManagerOffline::ShowResultPopup(POPUP popup, const char* title, const char* description) {
    // Looked up at first use when injection left it empty. Without a popups manager the result is
    // not shown, though other subscribers still get the event.
    if (!_popupsManager) _popupsManager = ServiceLocator::Get<UI::IPopupsManager>(true);
    UI::IPopupsManager* popups = _popupsManager.Get();
    if (popups == nullptr) return;
    popups->ShowPopupAsync(popup, UI::PopupShow::STACK, UI::PopupParams{std::string(title), std::string(description)});
}

}  // namespace Vexmoor::IAP
