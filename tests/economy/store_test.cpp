/*
 * Drives whole purchases through StoreApp and checks that a paid transaction ends in one grant,
 * whatever fails or restarts in between. The order under test is: grant to the wallet, write the
 * save, announce success, then let the store finish. An unfinished transaction is offered again at
 * the next start or on resuming, and the granted ids in the save decide whether it still pays.
 * Restarts are played by building another StoreApp from the files of the one before or from a
 * snapshot. Other tests cover prices, the shipped product data, the back key and the failure
 * popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <functional>
#include <memory>
#include <optional>

#include "economy/store/iap_product_views.h"
#include "engine/localisation/localisation.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/popups/popups_manager.h"
#include "tests/economy/store_app.h"

namespace Vexmoor::Testing {
namespace {

TEST(StorePurchase, GoodsAreOnDiskBeforeTheStoreFinishesAndEachPurchaseGrantsAgain) {
    StoreApp game;
    ASSERT_TRUE(game.iap->IsInitialised());
    ASSERT_TRUE(game.iap->IsLoaded());
    game.BuyAndPay("pack.coins");
    // Nothing has run since the store heard "complete": the coins must already be in the file.
    EXPECT_EQ(game.store->Unfinished().size(), 0u);
    EXPECT_EQ(game.store->Finished().size(), 1u);
    // The 200 default coins plus 400 from the pack, read from the file and not from the wallet in
    // memory.
    EXPECT_EQ(game.StoredCoins(), 600);
    EXPECT_EQ(game.Balance(CURRENCY::Hint), 3);  // the zero entry is skipped
    EXPECT_TRUE(game.iap->IsProductWasPurchased("pack.coins"));

    game.BuyAndPay("pack.coins");
    EXPECT_EQ(game.Balance(CURRENCY::Coins), 1000);
    EXPECT_EQ(game.events, (std::vector<std::string>{"started", "success pack.coins", "started", "success pack.coins"}));
    // Quitting first lets the second app start from the files as the first one finally left them.
    game.t.Quit();

    StoreApp again({.filesFrom = &game.t.files});
    EXPECT_EQ(again.Balance(CURRENCY::Coins), 1000);
    EXPECT_TRUE(again.iap->IsProductWasPurchased("pack.coins"));
    EXPECT_FALSE(again.iap->IsProductWasPurchased("pack.hints"));
    const auto saved = again.t.files.ReadFile("save.json");
    // The text searched for below is percent-encoded JSON and includes the list's closing bracket,
    // so a second pack.coins entry would make the search fail.
    ASSERT_TRUE(saved);
    // Bought twice, recorded once.
    EXPECT_NE(saved->find("AnytimePurchased%22%3a%5b%22pack.coins%22%5d"), std::string::npos) << *saved;
}

// Comparing the whole event vector catches a failure reported twice as well as one not reported at
// all.
TEST(StorePurchase, EveryWayAPurchaseFailsEndsInOneFailure) {
    // The options shape the store before it starts, act plays the purchase, and events is the full
    // sequence expected, start-up included.
    struct Case {
        const char* name;
        StoreOptions options;
        std::function<void(StoreApp&)> act;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"the player cancels", {}, [](StoreApp& g) { g.iap->BuyProduct("pack.coins", PLACE::Shop); g.store->Cancel(); },
         {"started", "failed"}},
        {"the payment is declined", {.purchase = AnswerRule::Fail()}, [](StoreApp& g) { g.BuyAndPay("pack.coins"); },
         {"started", "failed"}},
        {"a product the store does not sell", {}, [](StoreApp& g) { g.iap->BuyProduct("pack.none", PLACE::Shop); },
         {"started", "failed"}},
        {"a product not available", {}, [](StoreApp& g) { g.iap->BuyProduct("pack.gone", PLACE::Shop); },
         {"started", "failed"}},
        {"the store never started", {.initialize = AnswerRule::Fail()},
         [](StoreApp& g) { g.iap->BuyProduct("pack.coins", PLACE::Shop); }, {"started", "failed"}},
        {"parked, then the store fails", {.initialize = AnswerRule::Never()},
         [](StoreApp& g) {
             // With a store that never answers, the purchase stays parked. The failure is then
             // handed to the service directly, and it must end the parked purchase without a
             // second "started".
             g.iap->BuyProduct("pack.coins", PLACE::Shop);
             g.iap->OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable);
         },
         {"started", "failed"}},
        {"the network went after the store started", {},
         [](StoreApp& g) {
             // The network is cut only after the constructor has run, so the store has already
             // initialised and the refusal has to come from BuyProduct itself.
             g.t.device.reachable = false;
             g.iap->BuyProduct("pack.coins", PLACE::Shop);
         },
         {"started", "failed"}},
        {"a VIP bought before", {},
         [](StoreApp& g) {
             // A NonConsumable may be bought once: the first purchase succeeds and the second is
             // refused. It pays no coins, so the shared check for 200 coins below holds here too.
             g.BuyAndPay("pack.vip");
             g.iap->BuyProduct("pack.vip", PLACE::Shop);
         },
         {"started", "success pack.vip", "started", "failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreApp game(c.options);
        c.act(game);
        // One more step gives a late or repeated event the chance to appear before the vector is
        // compared.
        game.t.Step();
        EXPECT_EQ(game.events, c.events);
        EXPECT_FALSE(game.store->SheetOpen());
        EXPECT_EQ(game.Balance(CURRENCY::Coins), 200);
    }
}

TEST(StorePurchase, PurchasesAskedForBeforeTheStoreIsReadyWaitForItAndOnlyTheLastIsBought) {
    // The store becomes ready after a delay of 1, so the 1.5 passed below is enough to release the
    // parked purchase.
    StoreApp game({.initialize = AnswerRule::Late(1)});
    EXPECT_FALSE(game.iap->IsLoaded());
    game.iap->BuyProduct("pack.hints", PLACE::Shop);
    game.iap->BuyProduct("pack.coins", PLACE::Shop);
    EXPECT_FALSE(game.store->SheetOpen());
    game.Pass(1.5);
    EXPECT_TRUE(game.iap->IsLoaded());
    ASSERT_TRUE(game.store->SheetOpen());
    game.store->Buy();
    // Two "started" come from the two requests and the third from the parked purchase once it goes
    // ahead. The replaced pack.hints ends silently, with neither a success nor a failure.
    EXPECT_EQ(game.events, (std::vector<std::string>{"started", "started", "started", "success pack.coins"}));
    EXPECT_EQ(game.Balance(CURRENCY::Coins), 600);
    EXPECT_EQ(game.Balance(CURRENCY::Hint), 3);
}

TEST(StorePurchase, PricesComeFromTheStoreInItsCurrencyOrFromTheRecordWhileItHasNone) {
    struct Case {
        const char* name;
        std::string catalog;
        AnswerRule initialize;
        std::string coins, hints;
    };
    // The record's prices are in dollars and differ from the catalog's, so each expected text
    // names its source. The euro catalog lists no pack.hints, which therefore falls back to $1.99
    // by itself, and a store price of 0 counts as no price.
    const std::vector<Case> cases = {
        {"store not ready", kUsdCatalog, AnswerRule::Never(), "$0.99", "$1.99"},
        {"store in dollars", kUsdCatalog, {}, "$1.49", "$2.00"},
        {"store in euros", R"({"isoCurrencyCode": "EUR", "currencySymbol": "€", "products": [
             {"id": "pack.coins", "price": "1.49"}]})", {}, "€1.49", "$1.99"},
        {"a price of 0", R"({"isoCurrencyCode": "GBP", "currencySymbol": "", "products": [
             {"id": "pack.coins", "price": "0"}]})", {}, "$0.99", "$1.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreApp game({.initialize = c.initialize, .catalog = c.catalog});
        EXPECT_EQ(game.iap->GetProductPrice("pack.coins"), c.coins);
        EXPECT_EQ(game.iap->GetProductPrice("pack.hints"), c.hints);
        // An id found neither in the catalog nor in the record gives an empty text, not a zero
        // price.
        EXPECT_EQ(game.iap->GetProductPrice("pack.none"), "");
    }
}

TEST(StorePurchase, GoodsThatCannotBeGrantedOrWrittenLeaveTheTransactionUnfinishedAndAreGrantedOnce) {
    // No wallet: nothing granted, nothing recorded, the spinner ends; the next start grants.
    StoreApp without({.wallet = false});
    without.BuyAndPay("pack.coins");
    EXPECT_EQ(without.events, (std::vector<std::string>{"started", "failed"}));
    EXPECT_EQ(without.store->Unfinished().size(), 1u);
    EXPECT_FALSE(without.iap->IsProductWasPurchased("pack.coins"));
    without.t.Quit();
    // This app has its wallet, and the copied store file still holds the open transaction. The
    // replay happens during construction, so no time has to be passed before the balance is
    // checked.
    StoreApp with({.filesFrom = &without.t.files});
    EXPECT_EQ(with.Balance(CURRENCY::Coins), 600);
    EXPECT_TRUE(with.store->Unfinished().empty());
    with.t.Quit();

    // A failed write: granted once in this run, kept unfinished; the store's next offer (on
    // resuming) finds it granted, and completes it once the write succeeds.
    StoreApp failing({.failingSaves = true});
    failing.BuyAndPay("pack.coins");
    EXPECT_EQ(failing.Balance(CURRENCY::Coins), 600);
    EXPECT_EQ(failing.store->Unfinished().size(), 1u);
    // Resuming makes the store offer the transaction again while writes still fail. The balance
    // must stay at 600, not reach 1000, and the transaction must stay open because the grant is
    // not yet on disk.
    failing.t.app->SetPaused(true);
    failing.t.app->SetPaused(false);
    EXPECT_EQ(failing.Balance(CURRENCY::Coins), 600);
    EXPECT_EQ(failing.store->Unfinished().size(), 1u);
    // From here the save can be written, so the next offer only has to store the earlier grant and
    // finish the transaction.
    failing.faults->failSaves = false;
    failing.t.app->SetPaused(true);
    failing.t.app->SetPaused(false);
    EXPECT_EQ(failing.Balance(CURRENCY::Coins), 600);
    EXPECT_TRUE(failing.store->Unfinished().empty());
    EXPECT_EQ(failing.StoredCoins(), 600);
}

TEST(StorePurchase, AProcessThatDiesAtAnyStepHasTheGoodsOrNoChargeAfterTheNextStart) {
    // charged tells whether the player has paid when the process dies, and so whether the next
    // start must show 600 coins or 200.
    struct Step {
        const char* name;
        AnswerRule purchase;
        bool charged;
    };
    // Each step names where the process dies; the snapshot is the folder at that moment.
    const std::vector<Step> steps = {
        {"the sheet is open", {}, false},
        {"paid, the game not told yet", AnswerRule::Never(), true},
        {"granted, not saved", {}, true},
        {"saved, the store not finished", {}, true},
        {"finished", {}, true},
    };
    // The index selects where the snapshot is taken, so the table's order and the comparisons with
    // i below must change together.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        test::TempFiles snapshot;
        StoreApp game({.purchase = steps[i].purchase});
        // Copies the folder and lets the game run on. What the game writes afterwards does not
        // reach the snapshot, which makes it look like a process that stopped right here.
        auto die = [&] { snapshot.CopyFrom(game.t.files); };
        if (i == 2) {
            // The balance changes before the save is written, so this snapshot holds a paid
            // transaction without its coins. The next start has to grant them.
            game.wallet->BalanceChanged.Subscribe(game.iap, [&](auto, std::int32_t) { die(); });
        }
        // Success is announced after the save and before the store finishes. The snapshot
        // therefore holds both the coins and an open transaction, and the replay must finish it
        // without paying again.
        if (i == 3) game.iap->PurchaseSuccess.Subscribe(game.iap, [&](const ProductConfig&) { die(); });
        game.iap->BuyProduct("pack.coins", PLACE::Shop);
        game.t.Step();
        if (i == 0) die();
        if (i > 0) game.store->Buy();
        // In step 1 the store has taken the payment but never tells the game; in step 4 Buy has
        // returned with everything done. Both moments lie just after Buy, so they share this line.
        if (i == 1 || i == 4) die();
        game.t.Quit();

        StoreApp next({.filesFrom = &snapshot});
        next.Pass(1);
        EXPECT_EQ(next.Balance(CURRENCY::Coins), steps[i].charged ? 600 : 200);
        EXPECT_TRUE(next.store->Unfinished().empty());
        // Finished transactions outlive a restart in the store's own file, so one paid purchase
        // counts as 1 here whichever run finished it.
        EXPECT_EQ(next.store->Finished().size(), steps[i].charged ? 1u : 0u);
        next.t.Quit();

        // A further start shows that the replay settled the matter: a transaction still open would
        // be offered again and could pay a second time.
        StoreApp third({.filesFrom = &next.t.files});
        EXPECT_EQ(third.Balance(CURRENCY::Coins), steps[i].charged ? 600 : 200);
    }
}

TEST(StorePurchase, ATransactionWhoseFinishDidNotStickGrantsNothingWhenTheStoreOffersItAgain) {
    // The wrapper starts with both faults off, so start-up and the save itself are written
    // normally.
    StoreApp game({.faultyFiles = true});
    // The store hears "complete", but its own file refuses the finish: it offers it again.
    game.iap->PurchaseSuccess.Subscribe(game.iap, [&](const ProductConfig&) { game.faults->failStore = true; });
    game.BuyAndPay("pack.coins");
    // The fault is needed only for the single write of the finish. It is lifted before quitting,
    // so later writes of the store's file go through.
    game.faults->failStore = false;
    EXPECT_EQ(game.Balance(CURRENCY::Coins), 600);
    ASSERT_EQ(game.store->Unfinished().size(), 1u);
    game.t.Quit();

    // The next start replays it; the saved ids of granted transactions answer it.
    StoreApp next({.filesFrom = &game.t.files});
    next.Pass(1);
    EXPECT_EQ(next.Balance(CURRENCY::Coins), 600);
    EXPECT_TRUE(next.store->Unfinished().empty());
    // An answered replay is silent: the player sees neither a success nor a failure for goods
    // received in an earlier run.
    EXPECT_EQ(next.events, std::vector<std::string>{});
    next.t.Quit();
    StoreApp third({.filesFrom = &next.t.files});
    EXPECT_EQ(third.Balance(CURRENCY::Coins), 600);
}

TEST(StorePurchase, ARestoreOnApplePlatformsGrantsOnlyWhatThisDeviceHasNoRecordOf) {
    StoreApp game;
    game.BuyAndPay("pack.hints");
    game.BuyAndPay("pack.vip");
    EXPECT_EQ(game.Balance(CURRENCY::Hint), 8);
    // Before the platform name is changed a restore only logs its refusal, so the two calls
    // further down are the ones that really restore.
    game.iap->RestorePurchases();
    EXPECT_TRUE(game.t.log.Contains("Device is not iOS"));
    game.t.device.platformName = "iOS";
    game.iap->RestorePurchases();
    game.iap->RestorePurchases();
    // The balance is still 3 + 5, as both transaction ids are in this device's save. The second
    // call shows that repeating a restore changes nothing either.
    EXPECT_EQ(game.Balance(CURRENCY::Hint), 8);
    EXPECT_EQ(game.Balance(CURRENCY::Vip), 1);
    EXPECT_EQ(game.events, (std::vector<std::string>{"started", "success pack.hints", "started", "success pack.vip"}));
    game.t.Quit();

    // The same player's store on a device whose save knows nothing of them: granted there, once.
    test::TempFiles elsewhere;
    // Put takes a path from the folder's root, where the game's own files lie under data/, while
    // ReadFile names them without that prefix. Only the store's file is carried over, so the new
    // save starts empty.
    elsewhere.Put("data/sandbox/store.json", game.t.files.ReadFile("sandbox/store.json").value_or(""));
    StoreApp other({.filesFrom = &elsewhere});
    other.t.device.platformName = "iOS";
    other.iap->RestorePurchases();
    other.iap->RestorePurchases();
    EXPECT_EQ(other.Balance(CURRENCY::Hint), 8);
    EXPECT_EQ(other.Balance(CURRENCY::Vip), 1);
    EXPECT_TRUE(other.iap->IsProductWasPurchased("pack.vip"));
}

TEST(StorePurchase, AVipBoughtBeforeTheIdsWereKeptIsNotGrantedAgainByARestore) {
    StoreApp game;
    game.BuyAndPay("pack.vip");
    // Taken from the store while the app is alive, because the id is needed to find its entry in
    // the save text.
    const std::string transaction = game.store->Finished().at(0);
    game.t.Quit();
    // A save of an earlier version: the product is recorded, its transaction is not.
    test::TempFiles older;
    older.CopyFrom(game.t.files);
    std::string saved = older.ReadFile("save.json").value_or("");
    const std::string kept = "%22Granted%22%3a%5b%22" + transaction + "%22%5d";
    const auto at = saved.find(kept);
    // Stops the test if the entry is not found. Without this check an unchanged save would let the
    // restore pass on the strength of the id.
    ASSERT_NE(at, std::string::npos) << saved;
    saved.replace(at, kept.size(), "%22Granted%22%3a%5b%5d");
    older.Put("data/save.json", saved);
    StoreApp again({.filesFrom = &older});
    again.t.device.platformName = "iOS";
    again.iap->RestorePurchases();
    // With the id gone, the record of the bought product is what keeps the balance at 1.
    EXPECT_EQ(again.Balance(CURRENCY::Vip), 1);
}

TEST(StorePurchase, TheSaveKeepsTheLatestGrantedTransactionsAndNoMore) {
    StoreApp game;
    // Two more than the save keeps, so exactly the ids at positions 0 and 1 must have been
    // dropped.
    const std::size_t bought = IAP::IapTransactionsSaveVO::kKept + 2;
    for (std::size_t i = 0; i < bought; ++i) game.BuyAndPay("pack.hints");
    const auto finished = game.store->Finished();
    ASSERT_EQ(finished.size(), bought);
    const std::string saved = game.t.files.ReadFile("save.json").value_or("");
    // Position 1 is the newest id dropped and position 2 the oldest one kept, which pins the limit
    // from both sides. The encoded quotes around an id keep it from matching inside a longer one.
    EXPECT_EQ(saved.find("%22" + finished[1] + "%22"), std::string::npos);
    EXPECT_NE(saved.find("%22" + finished[2] + "%22"), std::string::npos);
    EXPECT_NE(saved.find("%22" + finished.back() + "%22"), std::string::npos);
}

// Reads from the source tree, whose path the build must define as a string. A file that cannot be
// opened gives an empty text and no error here.
std::string ShippedAsset(const std::string& address) {
    std::ifstream in(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/" + address + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StorePurchase, EveryShippedProductIsSoldByTheSandboxStoreAndPaysCurrenciesOfTheShippedWallet) {
    StoreApp game({.catalog = ShippedAsset("Data/SandboxStore"), .products = ShippedAsset("ServiceConfigs/IapManagerOffline"),
                   .currencies = ShippedAsset("ServiceConfigs/CurrencyService")});
    const auto record = engine::Assets::Current().LoadRecord<IAP::IapManagerOfflineConfig>("ServiceConfigs/IapManagerOffline");
    ASSERT_TRUE(record);
    // Keeps the loop below from passing on an empty or shortened list.
    ASSERT_GE(record->productConfigs.size(), 5u);
    std::set<std::string> ids;
    for (const ProductConfig& product : record->productConfigs) {
        SCOPED_TRACE(product.productId);
        // insert reports false for an id already present, so a duplicated product fails here.
        EXPECT_TRUE(ids.insert(product.productId).second);
        const platform::StoreProduct* sold = game.iap->GetProductInformation(product.productId);
        ASSERT_NE(sold, nullptr);
        EXPECT_TRUE(sold->availableToPurchase);
        // The leading dollar sign means that the shipped sandbox catalog has to stay in US
        // dollars.
        EXPECT_EQ(game.iap->GetProductPrice(product.productId), "$" + sold->localizedPrice.ToString());
        EXPECT_FALSE(product.currencies.empty());
        for (const auto& reward : product.currencies) {
            EXPECT_GE(game.wallet->GetCurrency(reward.CurrencyType()), 0) << reward.currencyId;
            EXPECT_GT(reward.count, 0);
        }
        if (product.productIdOldPrice.empty()) continue;
        const ProductConfig* old = game.iap->GetProductConfig(product.productIdOldPrice);
        ASSERT_NE(old, nullptr);
        // The product named as the old price must cost more than this one. A discount that cannot
        // be computed becomes 0 and fails as well.
        EXPECT_GT(IAP::DiscountPercent(product.priceManualUSD, old->priceManualUSD).value_or(0), 0);
    }
    // VIP is bought once, and makes the player VIP.
    const auto vip = std::find_if(record->productConfigs.begin(), record->productConfigs.end(),
                                  [](const ProductConfig& p) { return p.productType == platform::ProductType::NonConsumable; });
    ASSERT_NE(vip, record->productConfigs.end());
    game.BuyAndPay(vip->productId);
    EXPECT_EQ(game.Balance(CURRENCY::Vip), 1);
}

TEST(StorePurchase, TheBackKeyCancelsAnOpenSheetAndTheGameDoesNotHearIt) {
    StoreApp game;
    game.iap->BuyProduct("pack.coins", PLACE::Shop);
    game.t.Step();
    ASSERT_TRUE(game.store->SheetOpen());
    game.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
    game.t.Step();
    EXPECT_FALSE(game.store->SheetOpen());
    EXPECT_EQ(game.events, (std::vector<std::string>{"started", "failed"}));
    // The sheet has used up the key press, so the game must not also act on it in the same step.
    EXPECT_FALSE(game.t.app->Input().backPressed);
    // Without a sheet the key is the game's.
    game.t.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
    game.t.Step();
    EXPECT_TRUE(game.t.app->Input().backPressed);
    EXPECT_EQ(game.Balance(CURRENCY::Coins), 200);
}

TEST(StorePurchase, TheFailurePopupSaysNothingWasChargedOnlyWhenTheStoreChargedNothing) {
    struct Case {
        const char* name;
        bool wallet;
        std::function<void(StoreApp&)> act;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"cancelled", true, [](StoreApp& g) { g.iap->BuyProduct("pack.coins", PLACE::Shop); g.t.Step(); g.store->Cancel(); },
         "Nothing was charged."},
        {"paid, but no wallet to grant to", false, [](StoreApp& g) { g.BuyAndPay("pack.coins"); }, "The store keeps it."},
        {"paid for a product this build does not know", true,
         [](StoreApp& g) {
             // Hands the service a transaction directly, as the store would, for a product absent
             // from its configuration. Pending leaves the transaction open, so the popup must not
             // say that nothing was charged.
             platform::StorePurchase unknown;
             unknown.product.id = "pack.unknown";
             unknown.transactionId = "t-1";
             EXPECT_EQ(g.iap->ProcessPurchase(unknown), platform::PurchaseProcessingResult::Pending);
         },
         "The store keeps it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreApp game({.wallet = c.wallet});
        engine::Object::Create("Localisation")->AddComponent<LocalisationManager>();
        // The two descriptions differ, so the text shown tells which of the two keys the popup
        // used.
        engine::Localisation::LoadTable("English", R"({"purchaseFailedTitle": "Not made",
            "purchaseFailedDesc": "Nothing was charged.", "purchaseKeptDesc": "The store keeps it."})");
        game.t.files.Put("assets/Popups/PurchaseFailed.json", R"({"name": "PurchaseFailed", "components": [
            {"type": "MessagePopup", "PopupUniqueID": "PurchaseFailed", "TitleText": "Title", "DescriptionText": "Text"}],
            "children": [{"name": "Title", "components": [{"type": "Text"}, {"type": "UniversalText"}]},
                         {"name": "Text", "components": [{"type": "Text"}, {"type": "UniversalText"}]}]})");
        auto* popups = game.Start<UI::PopupsManager>("Popups");
        c.act(game);
        // Several steps give the popup time to open before it is looked up.
        game.t.Step(5);
        UI::Popup* shown = popups->GetCurrentPopup();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetObject().Find("Text")->GetComponent<UI::UniversalText>()->GetText(), c.description);
    }
}

}  // namespace
}  // namespace Vexmoor::Testing
