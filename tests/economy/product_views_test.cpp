/*
 * Drives the shop's product card through a running test app: a card built from JSON is bound to a
 * product with Init, and its texts, goods entries, spinner and markers are then read back from the
 * object tree. ViewApp writes the assets and keeps one current card, which NewCard replaces. Where
 * a goods list is read or a purchase begun, the app is stepped first, so the order of bind, step
 * and check matters. The restore test uses plain StoreApps instead and carries one app's store
 * file into another.
 */
#include <gtest/gtest.h>

#include "economy/store/iap_product_views.h"
#include "engine/localisation/localisation.h"
#include "framework/localisation/localisation_manager.h"
#include "tests/economy/store_app.h"

namespace Vexmoor::Testing {
namespace {

using IAP::IAPProductButton;

// The records are chosen for their edges. pack.sale takes its old price from pack.full, while
// pack.gift points to a free product, so it has an old price of 0 and no percentage to show.
// pack.hints lists three currencies, one of them without an icon, and pack.crown is the one
// product that is not consumable.
constexpr const char* kViewProducts = R"({"productConfigs": [
    {"productId": "pack.coins", "priceManualUSD": 0.99, "currencies": [{"currencyId": "Coins", "count": 400}],
     "currenciesMoreBonus": 20},
    {"productId": "pack.hints", "priceManualUSD": 1.99,
     "currencies": [{"currencyId": "Hint", "count": 5}, {"currencyId": "HintTarget", "count": 2},
                    {"currencyId": "Vip", "count": 1}]},
    {"productId": "pack.full", "priceManualUSD": 4.99, "currencies": [{"currencyId": "Coins", "count": 2000}]},
    {"productId": "pack.sale", "priceManualUSD": 2.99, "currencies": [{"currencyId": "Coins", "count": 2000}],
     "productIdOldPrice": "pack.full"},
    {"productId": "pack.free", "priceManualUSD": 0, "currencies": []},
    {"productId": "pack.gift", "priceManualUSD": 1.99, "currencies": [{"currencyId": "Coins", "count": 50}],
     "productIdOldPrice": "pack.free"},
    {"productId": "pack.crown", "productType": "NonConsumable", "priceManualUSD": 6.99,
     "currencies": [{"currencyId": "Vip", "count": 1}]}]})";

// These prices differ from the recorded ones for pack.coins, pack.hints, pack.full and pack.sale,
// so a text tells which source it came from: pack.coins reads $0.99 from the record and $1.49 from
// the store. pack.free is absent here, so its price can come from the record alone.
constexpr const char* kViewCatalog = R"({"products": [{"id": "pack.coins", "price": "1.49"},
    {"id": "pack.hints", "price": "2.49"}, {"id": "pack.full", "price": "5.49"}, {"id": "pack.sale", "price": "3.29"},
    {"id": "pack.gift", "price": "1.99"}, {"id": "pack.crown", "price": "6.99"}]})";

/// A product card as the shop lists it, with every optional text, a goods list, a spinner, the
/// description and the before-buy marker.
struct ViewApp : StoreApp {
    // Points into the scene, which owns the card. NewCard destroys the old card and reassigns
    // this, so a copy of the pointer must not be kept across that call.
    IAPProductButton* button = nullptr;

    // The localisation table and the asset files are put in place before NewCard at the end,
    // because instantiating the card reads them by name.
    explicit ViewApp(AnswerRule initialize = {})
        : StoreApp({.initialize = initialize, .catalog = kViewCatalog, .products = kViewProducts}) {
        engine::Object::Create("Localisation")->AddComponent<LocalisationManager>();
        engine::Localisation::LoadTable("English", R"({"more": "more", "about": "Yours for {0}"})");
        // Builds one child object as JSON, with the given name and both text components, so that
        // the card's fields can refer to it by that name and Text() can read it.
        auto text = [](const char* name) {
            return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Text"}, {"type": "UniversalText"}]})";
        };
        t.files.Put("assets/Test/Entry.json", R"({"name": "Entry", "components": [
            {"type": "IAPProductCurrencyView", "_iconLoader": "Icon", "countText": "Count"}], "children": [
            {"name": "Icon", "components": [{"type": "IconLoader"}]}, )" + text("Count") + "]}");
        t.files.Put("assets/Currency/Coins.json", R"({"name": "coin"})");
        t.files.Put("assets/Test/Card.json", R"({"name": "Card", "components": [{"type": "Button"},
            {"type": "IAPProductButton", "Placement": "Shop", "GoodList": "Goods", "_priceText": "Price",
             "_priceOldText": "Old", "_percentText": "Percent", "_bonusText": "Bonus"}], "children": [
            {"name": "Goods", "components": [{"type": "IAPProductGoodsList", "CurrencyViewTemplate": "Test/Entry"}]},
            )" + text("Price") + ", " + text("Old") + ", " + text("Percent") + ", " + text("Bonus") + R"(,
            {"name": "About", "components": [{"type": "Text"}, {"type": "IAPProductDescriptionText",
                                              "iapButton": ".", "textTag": "about"}]},
            {"name": "New", "components": [{"type": "IAPProductActiveBeforeBuy", "iapButton": "."}]},
            {"name": "Mine", "components": [{"type": "IAPProductActiveBeforeBuy", "iapButton": ".",
                                             "activeAfterBuy": true}]},
            {"name": "Spinner", "components": [{"type": "IAPSpinner", "SpinnerHideObject": "Spinner/Wheel"}],
             "children": [{"name": "Wheel"}]}]})");
        NewCard();
    }

    /// A fresh card replaces the one before.
    void NewCard() {
        // The first call comes from the constructor, when there is no card to destroy yet.
        if (button != nullptr) engine::Object::Destroy(&button->GetObject());
        button = engine::Assets::Current().Instantiate("Test/Card")->GetComponent<IAPProductButton>();
        t.Step(2);
    }

    // The path must lead to an object with a UniversalText; nothing here checks for null. "About"
    // qualifies although its JSON names a plain Text and the description component.
    std::string Text(const char* path) {
        return button->GetObject().Find(path)->GetComponent<UI::UniversalText>()->GetText();
    }
    bool Shown(const char* path) { return button->GetObject().Find(path)->ActiveSelf(); }
    // Gives one string per live entry in child order: the count text, or "-" for an entry that
    // exists but is hidden. A hidden entry thus stays distinct from a missing one.
    std::vector<std::string> Goods() {
        std::vector<std::string> counts;
        engine::Object& list = *button->GetObject().Find("Goods");
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            engine::Object* entry = list.Child(i);
            // A destroyed entry can still be among the children, so without this skip the entries
            // of the previous product could be counted with the new ones.
            if (entry->IsDestroyed()) continue;
            counts.push_back(entry->ActiveSelf() ? entry->Find("Count")->GetComponent<UI::UniversalText>()->GetText() : "-");
        }
        return counts;
    }
};

TEST(ProductViews, TheDiscountIsAMultipleOfFiveFromTheRecordedDollarPrices) {
    struct Case {
        float price, old;
        std::optional<std::int32_t> percent;
    };
    const Case cases[] = {{4.99f, 9.99f, 50}, {4.99f, 6.99f, 30}, {2.99f, 4.99f, 40}, {4.99f, 4.99f, 0},
                          {7, 8, 10} /* 2.5 steps: to the even 2 */, {5, 8, 40} /* 7.5: to 8 */,
                          {1.99f, 0, std::nullopt}, {1.99f, -1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(IAP::DiscountPercent(c.price, c.old), c.percent) << c.price << " against " << c.old;
    }
}

TEST(ProductViews, TheCardShowsRecordPricesUntilTheStoreIsReadyThenTheStoresWithBonusAndDiscount) {
    struct Case {
        const char* product;
        std::string price, old, percent, bonus;
    };
    // The store answers its initialisation late, which leaves a stretch of time in which cards
    // must do with the recorded prices.
    ViewApp game(AnswerRule::Late(1));
    // For pack.sale, 2.99 against 4.99 is 40.1% off, shown as 40%. The old price of pack.gift is
    // 0, so "$0" appears with an empty percentage.
    const std::vector<Case> before = {{"pack.coins", "$0.99", "", "", "20% more"}, {"pack.sale", "$2.99", "$4.99", "40%", ""},
                           {"pack.gift", "$1.99", "$0", "", ""}};
    const std::vector<Case> after = {{"pack.coins", "$1.49", "", "", "20% more"}, {"pack.sale", "$3.29", "$5.49", "40%", ""},
                          {"pack.gift", "$1.99", "$0", "", ""}};
    // The order of the two pairs matters: the first is checked with no time passed, and the wait
    // of 1.5 before the second carries the store past its late answer.
    for (const auto& [cases, wait] : {std::pair{&before, 0.0}, std::pair{&after, 1.5}}) {
        game.Pass(wait);
        for (const Case& c : *cases) {
            SCOPED_TRACE(c.product);
            // A new card for each product keeps a text left by the previous product from passing
            // as the current one's.
            game.NewCard();
            game.button->Init(c.product, PLACE::Shop);
            EXPECT_EQ(game.Text("Price"), c.price);
            EXPECT_EQ(game.Text("Old"), c.old);
            EXPECT_EQ(game.Text("Percent"), c.percent);
            EXPECT_EQ(game.Text("Bonus"), c.bonus);
        }
    }
    // A card bound before the store was ready switches to the store's price when it is.
    ViewApp early(AnswerRule::Late(1));
    // Unlike the cards above, this one is bound once and never again, so the change to $2.49 has
    // to come from the card reacting to the store.
    early.button->Init("pack.hints", PLACE::Shop);
    EXPECT_EQ(early.Text("Price"), "$1.99");
    // The "about" entry of the language table is "Yours for {0}", and the price takes the place of
    // {0}.
    EXPECT_EQ(early.Text("About"), "Yours for $1.99");
    early.Pass(1.5);
    EXPECT_EQ(early.Text("Price"), "$2.49");
}

TEST(ProductViews, TheGoodsListHoldsOnlyTheLastProductsEntries) {
    ViewApp game;
    game.button->Init("pack.hints", PLACE::Shop);
    game.t.Step();
    EXPECT_EQ(game.Goods(), (std::vector<std::string>{"5", "2", "-"}));  // VIP has no icon: hidden
    game.button->Init("pack.coins", PLACE::Shop);
    game.t.Step();
    EXPECT_EQ(game.Goods(), (std::vector<std::string>{"+400"}));
    // No record has this id. The list must still drop the +400 entry of the product before it.
    game.button->Init("pack.none", PLACE::Shop);
    game.t.Step();
    EXPECT_TRUE(game.Goods().empty());
}

TEST(ProductViews, AClickBuysWithTheSpinnerShownAndTheBeforeBuyMarkerGoesAtTheNextSetUp) {
    ViewApp game;
    game.button->Init("pack.coins", PLACE::Shop);
    int purchased = 0;
    // The listener is tied to the button's lifetime, and the counter keeps its value while the
    // same card is bound to other products below.
    game.button->OnPurchased.AddListener(game.button->GetLifetime(), [&] { ++purchased; });
    EXPECT_FALSE(game.Shown("Spinner/Wheel"));
    EXPECT_TRUE(game.Shown("New"));
    game.button->OnButtonClick();
    game.t.Step();
    EXPECT_TRUE(game.Shown("Spinner/Wheel"));
    game.store->Buy();
    EXPECT_FALSE(game.Shown("Spinner/Wheel"));
    EXPECT_EQ(purchased, 1);
    EXPECT_EQ(game.Balance(CURRENCY::Coins), 600);
    // The marker does not follow the purchase itself: it stays until Init runs again on the card,
    // two lines further down.
    EXPECT_TRUE(game.Shown("New"));
    game.button->Init("pack.coins", PLACE::Shop);
    EXPECT_FALSE(game.Shown("New"));

    // Another product's purchase is not this card's; a cancel ends the spinner too.
    game.button->Init("pack.hints", PLACE::Shop);
    // The card is now bound to pack.hints, so a purchase of pack.coins made past it must leave the
    // count at 1.
    game.BuyAndPay("pack.coins");
    EXPECT_EQ(purchased, 1);
    game.button->OnButtonClick();
    game.t.Step();
    game.store->Cancel();
    EXPECT_FALSE(game.Shown("Spinner/Wheel"));
}

TEST(ProductViews, WhatIsOwnedForGoodIsNotSoldAgainWhileAConsumableIsAndTheOwnersLineShowsAfterTheBuy) {
    struct Case {
        const char* product;
        bool offeredAgain;
    };
    for (const Case test : {Case{"pack.crown", false}, Case{"pack.coins", true}}) {
        ViewApp game;
        game.button->Init(test.product, PLACE::Shop);
        EXPECT_TRUE(game.button->GetComponent<engine::Button>()->IsInteractable()) << test.product;
        EXPECT_FALSE(game.Shown("Mine")) << test.product;
        game.BuyAndPay(test.product);
        // The same card is checked right after payment, without a new Init: the owned crown can no
        // longer be pressed, while the coins can be bought again.
        EXPECT_EQ(game.button->GetComponent<engine::Button>()->IsInteractable(), test.offeredAgain) << test.product;
        game.NewCard();
        game.button->Init(test.product, PLACE::Shop);
        game.t.Step();
        EXPECT_TRUE(game.Shown("Mine")) << test.product << ": the owner's line";
        EXPECT_FALSE(game.Shown("New")) << test.product;
        // Press goes through the engine's button, so its interactable state counts here; calling
        // OnButtonClick directly would pass that by.
        game.button->GetComponent<engine::Button>()->Press();
        game.t.Step();
        EXPECT_EQ(game.Shown("Spinner/Wheel"), test.offeredAgain) << test.product << ": a purchase began";
        if (test.offeredAgain) game.store->Cancel();
        // The run with the consumable ends in a cancelled purchase and logs one error; the crown's
        // run starts no second purchase and logs none.
        EXPECT_EQ(game.t.log.Count(base::LogLevel::Error), test.offeredAgain ? 1 : 0) << test.product;
    }
}

// Restored where the save knows nothing of the purchase: once, however often the button is pressed.
TEST(ProductViews, TheRestoreButtonShowsOnlyWhereTheStoreRestoresAndItsClickRestoresOnce) {
    for (const auto& [platform, shown] : {std::pair{"Test", false}, std::pair{"iOS", true}, std::pair{"macOS", true}}) {
        SCOPED_TRACE(platform);
        test::TempFiles elsewhere;
        {
            // The buying app lives in its own scope and is gone before the next one starts. Its
            // store file alone is copied, so the second app's store knows of the purchase while
            // its save does not.
            StoreApp bought;
            bought.BuyAndPay("pack.hints");
            elsewhere.Put("data/sandbox/store.json", bought.t.files.ReadFile("sandbox/store.json").value_or(""));
        }
        StoreApp game({.filesFrom = &elsewhere});
        // The platform is set before the restore component is added and stepped, since whether the
        // button shows depends on it.
        game.t.device.platformName = platform;
        engine::Object* restore = engine::Object::Create("Restore");
        auto* button = restore->AddComponent<engine::Button>();
        restore->AddComponent<IAP::IAPRestorePurchasesButton>();
        game.t.Step();
        EXPECT_EQ(restore->ActiveSelf(), shown);
        button->Press();
        button->Press();
        // The restored pack adds 5 hints to the 3 at hand: 3 + 5 = 8. A second grant from the
        // second press would make 13.
        EXPECT_EQ(game.Balance(CURRENCY::Hint), shown ? 8 : 3);
    }
}

}  // namespace
}  // namespace Vexmoor::Testing
