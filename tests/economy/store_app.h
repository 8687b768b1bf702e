/*
 * Builds a small game for store tests: a wallet, saves, a purchase service and a sandbox store,
 * all fed by the JSON texts below. StoreOptions becomes base app options before construction and
 * store answers in the constructor body. A purchase then runs from BuyProduct through the store's
 * sheet to a grant, and the service's three events land in a vector that tests compare whole. The
 * service reaches the store through the global StoreBackend, which points to the StoreApp built
 * last.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/store/iap_manager.h"
#include "sandbox/sandbox_store.h"
#include "tests/economy/economy_app.h"
#include "tests/framework/faulty_files.h"

namespace Vexmoor::Testing {

using IAP::IapManagerOffline;
using IAP::ProductConfig;
using sandbox::AnswerRule;

// pack.coins pays 400 coins and carries a zero Hint entry that a grant must skip; expected
// balances in the tests rest on these counts.
inline constexpr const char* kProducts = R"({"productConfigs": [
    {"productId": "pack.coins", "productType": "Consumable", "priceManualUSD": 0.99,
     "currencies": [{"currencyId": "Coins", "count": 400}, {"currencyId": "Hint", "count": 0}]},
    {"productId": "pack.hints", "productType": "Consumable", "priceManualUSD": 1.99,
     "currencies": [{"currencyId": "Hint", "count": 5}, {"currencyId": "HintTarget", "count": 2}]},
    {"productId": "pack.vip", "productType": "NonConsumable", "priceManualUSD": 6.99,
     "currencies": [{"currencyId": "Vip", "count": 1}]},
    {"productId": "pack.gone", "productType": "Consumable", "priceManualUSD": 3.5, "currencies": []}]})";

// Coins and hints are priced differently here than in kProducts (1.49 against 0.99, 2.00 against
// 1.99), so a displayed price tells which source it came from. Keep them apart when editing.
inline constexpr const char* kUsdCatalog = R"({"isoCurrencyCode": "USD", "currencySymbol": "$", "products": [
    {"id": "pack.coins", "price": "1.49"}, {"id": "pack.hints", "price": "2.00"},
    {"id": "pack.vip", "price": "6.99"}, {"id": "pack.gone", "price": "3.50", "available": false}]})";

inline constexpr const char* kSheet = R"({"name": "PurchaseSheet", "active": false, "children": [{"name": "Panel", "children": [
    {"name": "Product", "components": [{"type": "Text"}]}, {"name": "Price", "components": [{"type": "Text"}]},
    {"name": "Buy", "components": [{"type": "Button"}]}, {"name": "Cancel", "components": [{"type": "Button"}]}]}]})";

inline constexpr const char* kWallet = R"({"CurrencyTypes": [{"UniqueID": "Coins", "DefaultValue": 200, "BonusPrefix": "+"},
                {"UniqueID": "Hint", "DefaultValue": 3}, {"UniqueID": "HintTarget", "DefaultValue": 1},
                {"UniqueID": "Vip", "DefaultValue": 0, "NoIcon": true}]})";

inline std::map<std::string, std::string> StoreConfigs(const std::string& wallet, const std::string& products) {
    return {{"CurrencyService", wallet}, {"IapManagerOffline", products}};
}

/// Fails every write of the save document, or of the sandbox store's file, while asked to; other
/// files are written.
class SaveWritesFail : public savetest::FaultyFiles {
public:
    using FaultyFiles::FaultyFiles;
    bool failSaves = false;
    bool failStore = false;
    // The flags are read at each write, so a test can switch a fault on or off midway. A refused
    // write returns before the base class is reached and leaves the earlier file as it was.
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override {
        if (failSaves && path.ends_with("save.json")) return false;
        if (failStore && path.ends_with("sandbox/store.json")) return false;
        return FaultyFiles::WriteFileAtomic(path, bytes);
    }
};

// Tests fill this with designated initialisers, which C++ accepts only in declaration order, so
// reordering the fields breaks those calls.
struct StoreOptions {
    const test::TempFiles* filesFrom = nullptr;
    AnswerRule initialize;
    AnswerRule purchase;
    std::string catalog = kUsdCatalog;
    bool wallet = true;
    // Refuses writes of the save document from start-up on, until a test clears faults->failSaves.
    bool failingSaves = false;
    /// Files that can be made to fail later, through `faults`.
    bool faultyFiles = false;
    std::string products = kProducts;
    std::string currencies = kWallet;
};

/// The wallet, the saves, the purchase service and the sandbox store over one folder.
struct StoreApp : EconomyApp {
    sandbox::SandboxStore* store = nullptr;
    IapManagerOffline* iap = nullptr;
    // Null unless failingSaves or faultyFiles is set, as the wrapper is made only then.
    SaveWritesFail* faults = nullptr;
    std::vector<std::string> events;

    explicit StoreApp(const StoreOptions& o = {}) : EconomyApp(StoreConfigs(o.currencies, o.products), nullptr, 0, AppOptions(o)) {
        faults = dynamic_cast<SaveWritesFail*>(t.wrappedFiles.get());
        t.files.Put("assets/Data/SandboxStore.json", o.catalog);
        t.files.Put("assets/Popups/PurchaseSheet.json", kSheet);
        store = &t.app->AddSystem<sandbox::SandboxStore>(*t.platform.files, "sandbox/store.json");
        // The answer rules and the global backend are set before the purchase service is created,
        // so its first request to initialise already meets them.
        store->initialize = o.initialize;
        store->purchase = o.purchase;
        IAP::StoreBackend::Current().store = store;
        if (!o.wallet) ServiceLocator::Unbind<Currency::ICurrencyManager>();
        iap = Create<IapManagerOffline>("Iap");
        // The handlers capture this, so a StoreApp must stay where it was built. Attaching them
        // before the first Step records what that step raises.
        iap->PurchaseStarted.Subscribe(iap, [this] { events.push_back("started"); });
        iap->PurchaseSuccess.Subscribe(iap, [this](const ProductConfig& c) { events.push_back("success " + c.productId); });
        iap->PurchaseFailed.Subscribe(iap, [this] { events.push_back("failed"); });
        t.Step();
    }

    /// The coins on disk now, as the next start would read them.
    std::optional<std::int32_t> StoredCoins() {
        // Read from the underlying folder, past the fault wrapper. An absent file and text that
        // does not parse both give nullopt, which equals no expected number.
        const auto text = t.files.ReadFile("save.json");
        if (!text) return std::nullopt;
        const auto document = base::Json::Parse(*text);
        if (!document) return std::nullopt;
        return static_cast<std::int32_t>(Saves::SaveService::GetJsonCurrency(&*document, "Currencies/currency_values/0"));
    }

    // Does not check that a sheet opened; callers judge the outcome by events, balances or the
    // store's lists.
    void BuyAndPay(const std::string& id) {
        iap->BuyProduct(id, PLACE::Shop);
        t.Step();
        store->Buy();
    }

private:
    // Static because it runs while the base class is being built, before this class's own members
    // exist.
    static test::TestAppOptions AppOptions(const StoreOptions& o) {
        test::TestAppOptions options;
        options.filesFrom = o.filesFrom;
        if (o.failingSaves || o.faultyFiles) {
            // The flag is copied, so the lambda does not depend on the options object. With
            // faultyFiles alone it is false, and writes succeed until a test sets a fault.
            options.wrapFiles = [failing = o.failingSaves](test::TempFiles& files) -> std::unique_ptr<platform::IFileSystem> {
                auto made = std::make_unique<SaveWritesFail>(files);
                made->failSaves = failing;
                return made;
            };
        }
        return options;
    }
};

}  // namespace Vexmoor::Testing
