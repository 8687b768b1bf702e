/*
 * Carries a purchase from the sheet to a completed transaction, with a JSON file as the record of
 * what was paid. Initialize leads to Start, which joins the requested products with the catalogue
 * record and replays unfinished transactions. InitiatePurchase opens the sheet, Buy writes the
 * transaction, and Deliver offers it to the listener, whose answer Complete lets Finish move it to
 * the finished list. The lists are reread from the file at each use, so a late answer or a replay
 * sees what was completed before it.
 */
#include "sandbox/sandbox_store.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sandbox {
namespace {

base::Json ToJson(const std::string& id, const std::string& productId) {
    base::Json entry = base::Json::MakeObject();
    entry.Set("id", id);
    entry.Set("productId", productId);
    return entry;
}

// A missing object or label is skipped silently, so a sheet template without one of them still
// opens.
void SetText(engine::Object& root, std::string_view path, std::string text) {
    engine::Object* object = root.Find(path);
    auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
    if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace

void SandboxStoreProduct::Describe(engine::TypeBuilder<SandboxStoreProduct>& b) {
    b.Field("id", &SandboxStoreProduct::id);
    b.Field("title", &SandboxStoreProduct::title);
    b.Field("price", &SandboxStoreProduct::price);
    b.Field("available", &SandboxStoreProduct::available);
}

void SandboxStoreCatalog::Describe(engine::TypeBuilder<SandboxStoreCatalog>& b) {
    b.Field("isoCurrencyCode", &SandboxStoreCatalog::isoCurrencyCode);
    b.Field("currencySymbol", &SandboxStoreCatalog::currencySymbol);
    b.Field("products", &SandboxStoreCatalog::products);
}

SandboxStore::SandboxStore(platform::IFileSystem& files_, std::string file_) : files(files_), file(std::move(file_)) {}

// The sheet's button listeners capture this store and are registered under this lifetime, so it
// ends before the members they use are gone.
SandboxStore::~SandboxStore() { lifetime.End(); }

void SandboxStore::Initialize(std::vector<platform::ProductDefinition> products, platform::IStoreListener& listener_) {
    listener = &listener_;
    // Offline, as a device's store does, it cannot reach its catalogue and does not start.
    platform::IDevice* device = engine::Application::Current().Platform().device;
    // A platform without a device object counts as online.
    const bool online = device == nullptr || device->IsInternetReachable();
    // The products are captured by value, because the answer may run long after this call has
    // returned. Being offline overrides whatever rule was set and leads to OnInitializeFailed.
    Answer(
        online ? initialize : AnswerRule::Fail(), [this, products] { Start(products); },
        [this] { listener->OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable); });
}

// Builds the catalogue from the products the game asked for, not from all that the record lists.
// Without a record the default catalogue has no products, so each one is skipped with a warning,
// yet the store still reports itself initialized.
void SandboxStore::Start(std::vector<platform::ProductDefinition> products) {
    const auto record = engine::Assets::Current().LoadRecord<SandboxStoreCatalog>("Data/SandboxStore");
    const SandboxStoreCatalog catalog = record ? *record : SandboxStoreCatalog{};
    catalogue.clear();
    titles.clear();
    nonConsumables.clear();
    for (const auto& definition : products) {
        if (definition.type == platform::ProductType::NonConsumable) nonConsumables.push_back(definition.id);
        const auto known = std::find_if(catalog.products.begin(), catalog.products.end(),
                                        [&](const SandboxStoreProduct& p) { return p.id == definition.id; });
        // A price exists only where the product was found and its text parsed, so past the check
        // below `known` can be dereferenced.
        const auto price = known == catalog.products.end() ? std::nullopt : base::Decimal::Parse(known->price);
        if (!price) {
            base::Log::Warning("SandboxStore: no price for {}; the store does not sell it", definition.id);
            continue;
        }
        platform::StoreProduct product;
        product.id = definition.id;
        product.availableToPurchase = known->available;
        product.localizedPrice = *price;
        product.localizedPriceString = catalog.currencySymbol + price->ToString();
        product.isoCurrencyCode = catalog.isoCurrencyCode;
        catalogue.push_back(product);
        // Pushed together with the catalogue entry, after the skip above, so that both vectors
        // share their indexes; OpenSheet relies on that.
        titles.push_back(known->title);
    }
    // Set before the listener is told, because FindProduct returns null and Deliver does nothing
    // until then. The replay comes last, so the game hears that the store has started before it is
    // offered old transactions.
    ready = true;
    listener->OnInitialized();
    ReplayUnfinished();
}

// The pointer leads into the catalogue vector and holds only until Start rebuilds it.
const platform::StoreProduct* SandboxStore::FindProduct(const std::string& productId) {
    if (!ready) return nullptr;
    const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                 [&](const platform::StoreProduct& p) { return p.id == productId; });
    return it == catalogue.end() ? nullptr : &*it;
}

// Refusals are checked in order: open sheet, product already owned, no network. An unknown
// product, or a store that is not ready, returns without calling the listener.
void SandboxStore::InitiatePurchase(const std::string& productId) {
    const platform::StoreProduct* product = FindProduct(productId);
    if (product == nullptr || listener == nullptr) return;
    // One sheet at a time, since sheetProduct holds a single product id.
    if (SheetOpen()) {
        listener->OnPurchaseFailed(*product, platform::PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (Owns(productId)) {
        listener->OnPurchaseFailed(*product, platform::PurchaseFailureReason::DuplicateTransaction);
        return;
    }
    // A store that started online cannot charge once the network has gone.
    if (platform::IDevice* device = engine::Application::Current().Platform().device;
        device != nullptr && !device->IsInternetReachable()) {
        listener->OnPurchaseFailed(*product, platform::PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    OpenSheet(*product);
}

// Only non-consumables can be owned; a consumable may be bought again and again. A transaction
// that is paid but not yet completed counts too, so it cannot be paid for twice while the game
// still has to accept it.
bool SandboxStore::Owns(const std::string& productId) const {
    if (std::find(nonConsumables.begin(), nonConsumables.end(), productId) == nonConsumables.end()) return false;
    auto bought = Read("unfinished");
    const auto finished = Read("finished");
    bought.insert(bought.end(), finished.begin(), finished.end());
    return std::any_of(bought.begin(), bought.end(), [&](const Transaction& t) { return t.productId == productId; });
}

void SandboxStore::OpenSheet(const platform::StoreProduct& product) {
    engine::Object* made = engine::Assets::Current().Instantiate("Popups/PurchaseSheet");
    if (made == nullptr) {
        base::Log::Error("SandboxStore: the purchase sheet is missing");
        listener->OnPurchaseFailed(product, platform::PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // The store's dialogue stays over whatever scene the game loads meanwhile.
    engine::Object::KeepAcrossSceneLoads(made);
    sheet = made;
    sheetProduct = product.id;
    // The index comes from the address, so `product` must be the catalogue's own element, as
    // FindProduct returns it, and not a copy. The third entry gives 2 and thus titles[2].
    const std::size_t index = static_cast<std::size_t>(&product - catalogue.data());
    SetText(*made, "Panel/Product", titles[index].empty() ? product.id : titles[index]);
    SetText(*made, "Panel/Price", product.localizedPriceString);
    for (const auto& [path, action] : {std::pair{"Panel/Buy", &SandboxStore::Buy}, std::pair{"Panel/Cancel", &SandboxStore::Cancel}}) {
        engine::Object* object = made->Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // The member pointer is copied into the listener, because the loop's pair is gone by the
        // time the button is pressed.
        if (button != nullptr) button->AddListener(lifetime, [this, action = action] { (this->*action)(); });
    }
    made->SetActive(true);
}

// The reference is cleared at once, so SheetOpen is false when this returns and the listener may
// start another purchase from its callback.
void SandboxStore::CloseSheet() {
    if (engine::Object* open = sheet.Get()) engine::Object::Destroy(open);
    sheet = nullptr;
    sheetProduct.reset();
}

void SandboxStore::Buy() {
    if (!sheetProduct) return;
    // Copied first, because CloseSheet resets sheetProduct.
    const std::string productId = *sheetProduct;
    CloseSheet();
    const platform::StoreProduct* product = FindProduct(productId);
    if (product == nullptr) return;
    if (purchase.kind == AnswerRule::Kind::Fail) {
        listener->OnPurchaseFailed(*product, platform::PurchaseFailureReason::PaymentDeclined);
        return;
    }
    // Paid from here on: the transaction is on disk before anyone hears of it.
    const auto stored = files.ReadFile(file);
    const auto document = stored ? base::Json::Parse(*stored) : std::nullopt;
    // With no readable file the first purchase is number 1, \"sandbox-1\"; Write then stores 2 as
    // the next number, and the following purchase becomes \"sandbox-2\".
    const std::int64_t number = document && document->Find("next") ? document->Find("next")->AsInt(1) : 1;
    const std::string transactionId = "sandbox-" + std::to_string(number);
    auto unfinished = Read("unfinished");
    unfinished.push_back({transactionId, productId});
    Write(unfinished, Read("finished"));
    base::Log::Info("SandboxStore: {} paid as {}", productId, transactionId);
    // The failure answer is empty because a failing rule was already turned into a declined
    // payment above. If the answer never comes, the transaction stays unfinished and is offered at
    // the next replay.
    Answer(purchase, [this, transactionId] { Deliver(transactionId); }, [] {});
}

void SandboxStore::Cancel() {
    if (!sheetProduct) return;
    const std::string productId = *sheetProduct;
    CloseSheet();
    if (const platform::StoreProduct* product = FindProduct(productId)) {
        listener->OnPurchaseFailed(*product, platform::PurchaseFailureReason::UserCancelled);
    }
}

void SandboxStore::OnInput(const std::vector<platform::InputEvent>&) {
    // The sheet is tested first, so that without one the back press is not taken from the game.
    if (SheetOpen() && engine::Application::Current().TakeBackPress()) Cancel();
}

void SandboxStore::Deliver(const std::string& transactionId) {
    if (listener == nullptr || !ready) return;
    const auto unfinished = Read("unfinished");
    // Completed meanwhile, through an earlier offer: nothing left to hand over.
    const auto it = std::find_if(unfinished.begin(), unfinished.end(), [&](const Transaction& t) { return t.id == transactionId; });
    if (it == unfinished.end()) return;
    const platform::StoreProduct* product = FindProduct(it->productId);
    if (product == nullptr) return;
    platform::StorePurchase bought{*product, transactionId};
    // The receipt goes on the copy being handed over; the catalogue entry stays without one.
    bought.product.receipt = "{\"Store\":\"Sandbox\",\"TransactionID\":\"" + transactionId + "\"}";
    // With any result other than Complete the transaction stays in the unfinished list and comes
    // back after the next pause or start.
    if (listener->ProcessPurchase(bought) == platform::PurchaseProcessingResult::Complete) Finish(transactionId);
}

void SandboxStore::Finish(const std::string& transactionId) {
    // Read afresh, not passed on from Deliver, because the listener ran in between and may have
    // changed the file.
    auto unfinished = Read("unfinished");
    auto finished = Read("finished");
    const auto it = std::find_if(unfinished.begin(), unfinished.end(), [&](const Transaction& t) { return t.id == transactionId; });
    if (it == unfinished.end()) return;
    finished.push_back(*it);
    unfinished.erase(it);
    Write(unfinished, finished);
}

void SandboxStore::ReplayUnfinished() {
    // Read returns its own list, so Finish can rewrite the file during the loop without disturbing
    // it.
    for (const Transaction& transaction : Read("unfinished")) Deliver(transaction.id);
}

void SandboxStore::OnPauseChanged(bool paused) {
    if (!paused) ReplayUnfinished();
}

// Offers the finished transactions again and calls `done` before returning. The listener's results
// are ignored, because these transactions are already in the finished list.
void SandboxStore::RestoreTransactions(std::function<void(bool success)> done) {
    if (!ready || listener == nullptr) {
        done(false);
        return;
    }
    for (const Transaction& transaction : Read("finished")) {
        const platform::StoreProduct* product = FindProduct(transaction.productId);
        if (product != nullptr) listener->ProcessPurchase({*product, transaction.id});
    }
    done(true);
}

std::vector<std::string> SandboxStore::Unfinished() const {
    std::vector<std::string> ids;
    for (const Transaction& t : Read("unfinished")) ids.push_back(t.id);
    return ids;
}

std::vector<std::string> SandboxStore::Finished() const {
    std::vector<std::string> ids;
    for (const Transaction& t : Read("finished")) ids.push_back(t.id);
    return ids;
}

// A missing or unparsable file, or a list that is absent or no array, reads as empty. Entries
// lacking either key are dropped.
std::vector<SandboxStore::Transaction> SandboxStore::Read(const char* list) const {
    const auto stored = files.ReadFile(file);
    const auto document = stored ? base::Json::Parse(*stored) : std::nullopt;
    const base::Json* entries = document ? document->Find(list) : nullptr;
    std::vector<Transaction> read;
    if (entries == nullptr || !entries->IsArray()) return read;
    for (const base::Json& entry : entries->Items()) {
        const base::Json* id = entry.Find("id");
        const base::Json* product = entry.Find("productId");
        if (id && product) read.push_back({id->AsString(), product->AsString()});
    }
    return read;
}

// Replaces the whole document, so a caller must pass both lists even when it changed one.
void SandboxStore::Write(const std::vector<Transaction>& unfinished, const std::vector<Transaction>& finished) {
    base::Json document = base::Json::MakeObject();
    // One unfinished and two finished transactions give 4. Finish moves an entry without changing
    // the sum, so completing a purchase does not alter the next number.
    document.Set("next", static_cast<std::int64_t>(unfinished.size() + finished.size() + 1));
    for (const auto& [name, list] : {std::pair{"unfinished", &unfinished}, std::pair{"finished", &finished}}) {
        base::Json entries = base::Json::MakeArray();
        for (const Transaction& t : *list) entries.Push(ToJson(t.id, t.productId));
        document.Set(name, std::move(entries));
    }
    if (!files.WriteFileAtomic(file, document.Dump())) base::Log::Error("SandboxStore: {} could not be written", file);
}

}  // namespace sandbox
