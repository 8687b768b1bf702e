#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/decimal.h"

namespace platform {

/// What the store says of one product once it is known: its price in the player's currency.
struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    std::string localizedPriceString;  // "€1.99"
    base::Decimal localizedPrice;
    std::string isoCurrencyCode;       // "EUR"
    std::string receipt;
};

/// Consumables can be bought again and again; a non-consumable once.
enum class ProductType : std::uint8_t { Consumable = 0, NonConsumable = 1 };

/// One product the game sells, as it is registered with the store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// Why the store could not start.
enum class InitializationFailureReason : std::uint8_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

/// Why a purchase did not happen; the member's name is what analytics hears.
enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0, ExistingPurchasePending = 1, ProductUnavailable = 2, SignatureInvalid = 3,
    UserCancelled = 4, PaymentDeclined = 5, DuplicateTransaction = 6, Unknown = 7,
};

/// What the game did with a paid purchase: complete finishes the transaction; pending keeps it,
/// and the store offers it again (at the next start at the latest) until the game completes it.
enum class PurchaseProcessingResult : std::uint8_t { Complete = 0, Pending = 1 };

/// A paid purchase as the store hands it over. The transaction id is the same each time the store
/// offers the same unfinished transaction again.
struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
};

/// The game's side of the store: every call comes on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

/// The device's app store: registers the game's products, buys them in its own dialogue and
/// reports back to one listener. Unfinished transactions are offered again once the store is ready.
class IStore {
public:
    virtual ~IStore() = default;
    /// The listener outlives the store's use of it; it hears OnInitialized or OnInitializeFailed.
    virtual void Initialize(std::vector<ProductDefinition> products, IStoreListener& listener) = 0;
    /// A registered product, once the store is initialised; null otherwise.
    virtual const StoreProduct* FindProduct(const std::string& productId) = 0;
    /// Shows the store's dialogue; the listener hears ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Offers every earlier purchase of this player again through ProcessPurchase; a store that
    /// does not restore answers false.
    virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

}  // namespace platform
