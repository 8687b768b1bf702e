#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "platform/file_system.h"
#include "platform/store.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// One product as the simulated store sells it.
struct SandboxStoreProduct {
    std::string id;
    std::string title;
    std::string price;  // decimal text in the store's currency, "1.99"
    bool available = true;
    static void Describe(engine::TypeBuilder<SandboxStoreProduct>& b);
};

/// What the simulated store offers, read from the record "Data/SandboxStore".
struct SandboxStoreCatalog {
    std::string isoCurrencyCode = "USD";
    std::string currencySymbol = "$";
    std::vector<SandboxStoreProduct> products;
    static void Describe(engine::TypeBuilder<SandboxStoreCatalog>& b);
};

/// A store that charges nothing: its purchase sheet, drawn by the game and labelled as simulated,
/// asks the player to buy or cancel. A bought transaction is kept in a file until the game
/// completes it, and is offered again when the store starts and whenever the game comes back from
/// a pause, as a device's store does. Starting and answering can each be made to fail, come late or
/// never come. Add it to the application as a system.
class SandboxStore : public LateAnswers, public platform::IStore {
public:
    /// The file system outlives the store; `file` keeps the unfinished and the finished transactions.
    SandboxStore(platform::IFileSystem& files, std::string file);
    ~SandboxStore() override;

    AnswerRule initialize;
    /// How the store answers once the player chose to buy; a failing rule declines the payment.
    AnswerRule purchase;

    void Initialize(std::vector<platform::ProductDefinition> products, platform::IStoreListener& listener) override;
    const platform::StoreProduct* FindProduct(const std::string& productId) override;
    void InitiatePurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool success)> done) override;
    void OnPauseChanged(bool paused) override;
    /// The back key cancels an open sheet, as it does a device store's dialogue.
    void OnInput(const std::vector<platform::InputEvent>& events) override;

    /// The sheet's two buttons, also for tests that need no pointer.
    void Buy();
    void Cancel();
    bool SheetOpen() const { return sheet.Get() != nullptr; }
    /// Transactions paid for that the game has not completed yet, and those it completed.
    std::vector<std::string> Unfinished() const;
    std::vector<std::string> Finished() const;

private:
    struct Transaction {
        std::string id;
        std::string productId;
    };
    void Start(std::vector<platform::ProductDefinition> products);
    void OpenSheet(const platform::StoreProduct& product);
    void CloseSheet();
    void Deliver(const std::string& transactionId);
    void ReplayUnfinished();
    std::vector<Transaction> Read(const char* list) const;
    void Write(const std::vector<Transaction>& unfinished, const std::vector<Transaction>& finished);
    void Finish(const std::string& transactionId);
    bool Owns(const std::string& productId) const;

    platform::IFileSystem& files;
    std::string file;
    platform::IStoreListener* listener = nullptr;
    std::vector<platform::StoreProduct> catalogue;
    std::vector<std::string> titles;
    std::vector<std::string> nonConsumables;
    bool ready = false;
    engine::Ref<engine::Object> sheet;
    std::optional<std::string> sheetProduct;
    base::Lifetime lifetime;
};

}  // namespace sandbox
