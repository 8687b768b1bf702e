/*
 * Tests the views that present a promotion: the sale popup, the shop banner, the list of main
 * banners, the placement button and the countdown text. Templates are written as asset files
 * first, then instantiated or opened through the manager, and frames are stepped so that the
 * components can fill themselves. Purchases go through SaleApp, and their effect is read from open
 * popups, active objects and analytics events. The sale is timed and may be completed once, so its
 * banners depend both on a started run and on that single completion.
 */
#include <gtest/gtest.h>

#include "ads/promo/promo_banners.h"
#include "ads/promo/promo_timer_text.h"
#include "engine/assets/assets.h"
#include "engine/ui/selectable.h"
#include "tests/ads/promo_app.h"

namespace Vexmoor::Promo::Testing {
namespace {

using Vexmoor::Testing::kMinuteMillis;

constexpr const char* kProducts = R"({"productConfigs": [
    {"productId": "sale.first", "priceManualUSD": 2.99, "currencies": [{"currencyId": "Coins", "count": 2600}]},
    {"productId": "sale.second", "priceManualUSD": 0.99, "currencies": [{"currencyId": "Coins", "count": 400}]}]})";

/// A sale of two products with three buy slots, and a banner that opens it.
constexpr const char* kSale = R"("PromoConfigs": [{"PromoID": "sale", "PopupID": "Sale", "Placements": ["Shop"],
    "MaxCompleteCount": 1, "ActivePeriod": 90, "IapProducts": ["sale.first", "sale.second"],
    "MainPromoBanner": "Test/Banner", "ShopPromoBanner": "Test/ShopBanner"}])";

// Has to run before a template is instantiated or the sale is shown, since these files are where
// the views come from.
void PutViews(test::TempFiles& files) {
    const std::string button = R"({"name": "%", "components": [{"type": "Button"}, {"type": "IAPProductButton"}]})";
    // Works on a copy of the button text, so the placeholder is still there for the next name.
    auto named = [&](const std::string& name) {
        std::string b = button;
        return b.replace(b.find('%'), 1, name);
    };
    files.Put("assets/Test/Entry.json", R"({"name": "Entry", "components": [{"type": "IAPProductCurrencyView"}]})");
    // Three buttons face two products, which leaves one slot without a product, and there is a
    // single goods list. Objects are referred to by name, so the names in the component fields
    // must match those of the children.
    files.Put("assets/Popups/Sale.json", R"({"name": "Sale", "active": false, "components": [
        {"type": "SalePopup", "PopupUniqueID": "Sale", "SaleTimer": "Timer", "ProductButtons": ["B0", "B1", "B2"],
         "ProductGoodsLists": ["G0"]}], "children": [
        {"name": "Timer", "components": [{"type": "Text"}, {"type": "PromoTimerText", "textTag": "ends"}]},
        )" + named("B0") + ", " + named("B1") + ", " + named("B2") + R"(,
        {"name": "G0", "components": [{"type": "IAPProductGoodsList", "CurrencyViewTemplate": "Test/Entry"}]}]})");
    files.Put("assets/Test/Banner.json", R"({"name": "Banner", "components": [{"type": "Button"},
        {"type": "PromoBannerButton", "PromoTimer": "Timer"}], "children": [
        {"name": "Timer", "components": [{"type": "Text"}, {"type": "PromoTimerText"}]}]})");
    // Buy and Goods start inactive, so finding Buy active later shows that Init switched it on.
    files.Put("assets/Test/ShopBanner.json", R"({"name": "ShopBanner", "components": [{"type": "SaleBannerShop",
        "_promoBannerButton": "Open", "ProductButton": "Buy", "ProductGoodsList": "Goods"}], "children": [
        {"name": "Open", "components": [{"type": "Button"}, {"type": "PromoBannerButton"}]},
        {"name": "Buy", "active": false, "components": [{"type": "Button"}, {"type": "IAPProductButton"}]},
        {"name": "Goods", "active": false, "components": [{"type": "IAPProductGoodsList", "CurrencyViewTemplate": "Test/Entry"}]}]})");
}

struct SaleApp : PromoApp {
    SaleApp() : PromoApp(Options()) {}
    // Static because it supplies the argument of the base constructor, which runs before the
    // SaleApp object itself exists.
    static PromoAppOptions Options() {
        PromoAppOptions o{kSale};
        o.products = kProducts;
        o.catalog = R"({"id": "sale.first", "price": "2.99"}, {"id": "sale.second", "price": "0.99"})";
        return o;
    }
    // Null when no popup is open or the current one is of another type.
    SalePopup* Popup() { return dynamic_cast<SalePopup*>(popups->GetCurrentPopup()); }
    // Matches the whole event text, so a completion of another promotion or with another value is
    // not counted.
    int Completions() {
        return static_cast<int>(std::count(ads.analytics->events.begin(), ads.analytics->events.end(),
                                           "vx_promo_completed 0 pr_content_id=sale"));
    }
};

TEST(SalePopup, FillsOneSlotPerProductAndOnlyTheFirstProductCompletesTheSale) {
    SaleApp app;
    PutViews(app.T().files);
    engine::Object* banner = engine::Assets::Current().Instantiate("Test/Banner");
    // The test creates this banner itself, so it also has to name the promotion, and it does so
    // before the first frame.
    banner->GetComponent<PromoBannerButton>()->PromoID = "sale";
    app.manager->ShowPromo("sale");
    app.Step(3);
    SalePopup* popup = app.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(banner->ActiveSelf());
    const auto slots = popup->ProductButtons;
    EXPECT_EQ(slots[0]->ProductId(), "sale.first");
    EXPECT_EQ(slots[1]->ProductId(), "sale.second");
    EXPECT_FALSE(slots[2]->GetObject().ActiveSelf());
    EXPECT_EQ(popup->GetIapProduct(1), "sale.second");
    // Indexes outside 0 to 1 give an empty id instead of failing, both below the range and at the
    // number of products.
    EXPECT_EQ(popup->GetIapProduct(-1), "");
    EXPECT_EQ(popup->GetIapProduct(2), "");
    app.Step(70);  // past a second of real time: the countdown has moved on once
    // The run lasts 90 minutes, so the text counts down from 1:30:00. The space in front is the
    // separator that follows the label, kept even when the label is empty.
    EXPECT_EQ(popup->SaleTimer->GetText(), " 1:29:58");  // no localisation here: no label

    // The second product is bought first, while the popup is open: it must neither close the popup
    // nor complete the sale. Buying the first product does both.
    app.Buy("sale.second");
    EXPECT_EQ(app.Popup(), popup);
    EXPECT_EQ(app.Completions(), 0);
    app.Buy("sale.first");
    EXPECT_EQ(app.popups->GetOpenPopupsCount(), 0);
    EXPECT_EQ(app.Completions(), 1);
    // The banner of a promotion that reached its completions hides itself.
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST(SaleBannerShop, BindsTheFirstProductAndCompletesTheSaleWhenItIsBought) {
    SaleApp app;
    PutViews(app.T().files);
    engine::Object* banner = engine::Assets::Current().Instantiate("Test/ShopBanner");
    auto* shop = banner->GetComponent<SaleBannerShop>();
    shop->Reset();  // as the authoring tool would, it finds the same three
    EXPECT_EQ(shop->ProductButton.Get(), banner->Find("Buy")->GetComponent<IAP::IAPProductButton>());
    app.manager->ShowPromo("sale");  // the run begins
    app.Step(3);
    // The popup also completes the sale when the first product is bought. With it closed, the one
    // completion counted below can come only from the shop banner.
    app.CloseFront();
    // The list holds the sale because its run has begun; before that it would be empty and at(0)
    // would throw.
    shop->Init(*app.manager->GetAllPromoShopBanners().at(0));
    app.Step(2);
    EXPECT_TRUE(banner->Find("Buy")->ActiveSelf());
    EXPECT_EQ(shop->ProductButton->ProductId(), "sale.first");
    EXPECT_TRUE(banner->Find("Open")->ActiveSelf());
    app.Buy("sale.first");
    EXPECT_EQ(app.Completions(), 1);
    // The shop banner itself stays active after the purchase. Just the inner button that opens the
    // promotion hides, since the sale has reached its one completion.
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_FALSE(banner->Find("Open")->ActiveSelf());
}

TEST(PromoMainBannersList, BuildsABannerPerStartedPromotionAndDropsItWhenItEnds) {
    SaleApp app;
    PutViews(app.T().files);
    engine::Object* list = engine::Object::Create("Banners");
    engine::Object* content = engine::Object::Create("Content", list);
    // The container is set before the first Step, so the list has a parent for its banners by the
    // time it builds them.
    list->AddComponent<PromoMainBannersList>()->ContentContainer = content;
    app.Step(3);
    EXPECT_EQ(content->ChildCount(), 0u);  // a timed promotion has no banner before its run
    app.manager->ShowPromo("sale");
    app.Step(3);
    app.CloseFront();
    ASSERT_EQ(content->ChildCount(), 1u);
    engine::Object* banner = content->Child(0);
    // A tap opens the promotion again.
    banner->GetComponent<engine::Button>()->Press();
    app.Step(3);
    // Nothing has read Shown() until now, so the first entry is the direct show and the second is
    // the tap on the banner.
    EXPECT_EQ(app.Shown(), (std::vector<std::string>{"sale", "sale"}));
    app.CloseFront();
    // Ends the run of 90 minutes. The extra 1.1 seconds then let the banner's check, made once a
    // second, come round at least once.
    app.Later(91 * kMinuteMillis);
    app.ads.Pass(1.1);
    EXPECT_FALSE(banner->ActiveSelf());  // the run is over: the banner looks again each second
}

TEST(PromoPlaceButton, AClickReportsItsPlacement) {
    SaleApp app;
    PutViews(app.T().files);
    engine::Object* object = engine::Object::Create("Place");
    object->AddComponent<engine::Button>();
    // Shop is the placement that the sale lists, so the report made by the click can find it.
    object->AddComponent<PromoPlaceButton>()->SetPlace(PLACE::Shop);
    app.Step(2);
    object->GetComponent<engine::Button>()->Press();
    app.Step(3);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"sale"});
}

TEST(PromoTimerText, ComposesHoursMinutesAndSecondsAfterTheLabel) {
    using base::TimeSpan;
    struct Case {
        const char* label;
        TimeSpan remaining;
        const char* text;
    };
    // Hours are not carried into days: 26 hours, 5 minutes and 3 seconds read 26:05:03. Minutes
    // and seconds have two digits, hours as many as they need. At zero or below the whole text is
    // empty, label included.
    const Case cases[] = {
        {"Ends in", TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(3), "Ends in 26:05:03"},
        {"Ends in", TimeSpan::FromSeconds(59), "Ends in 0:00:59"},
        {"", TimeSpan::FromSeconds(59), " 0:00:59"},
        {"Ends in", TimeSpan::FromSeconds(0), ""},
        {"Ends in", TimeSpan::FromSeconds(-5), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PromoTimerText::Compose(c.label, c.remaining), c.text) << c.text;
}

}  // namespace
}  // namespace Vexmoor::Promo::Testing
