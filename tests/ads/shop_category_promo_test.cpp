/*
 * Runs a shop category over three cases and checks which banners it makes, whether it stays active
 * and what it logs. A fake manager supplies the promotions, and a recording component on the
 * banner template keeps the id it was bound to. The test reads those ids back from the category's
 * children, so the order of the children is checked too.
 */
#include <gtest/gtest.h>

#include "ads/shop/shop_category_promo.h"
#include "engine/assets/assets.h"
#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

using Promo::PromoConfig;

/// A promotion manager that offers the shop banners a test gives it.
class FakePromoManager : public Service, public Promo::IPromoManager {
public:
    // Filled by the test before the category is made. GetAllPromoShopBanners hands out pointers
    // into this vector, so it must not change while a caller holds them.
    std::vector<PromoConfig> shopBanners;

    bool IsLoaded() const override { return true; }
    void CheckPromoPlacement(PLACE) override {}
    void CompletePromo(const PromoConfig&) override {}
    std::vector<const PromoConfig*> GetAllPromoMainBanners() override { return {}; }
    std::vector<const PromoConfig*> GetAllPromoShopBanners() override {
        std::vector<const PromoConfig*> listed;
        // The loop variable is a reference so that each pointer names the stored element; pointers
        // to a copy would dangle after each turn.
        for (const PromoConfig& promo : shopBanners) listed.push_back(&promo);
        return listed;
    }
    const PromoConfig* GetPromoConfigByID(const std::string&) override { return nullptr; }
    base::DateTime GetPromoEndDate(const PromoConfig&) override { return {}; }
    bool IsPromoCanBeShowed(const PromoConfig&) override { return true; }
    void ResetCompleteCounterByID(const std::string&) override {}
    void ShowPromo(const std::string&) override {}
    void ShowPromo(const PromoConfig&) override {}
    static void Describe(engine::TypeBuilder<FakePromoManager>& b) {
        b.Base<Service>();
        b.Attribute(BindAs<Promo::IPromoManager>());
    }
};

/// A shop banner that remembers the promotion it was bound to.
class RecordingBanner : public engine::Component, public Promo::IPromoBanner {
public:
    std::string promoId;
    // Banners made from one template look alike; the id tells "sale" from "vip".
    void Init(const PromoConfig& promo) override { promoId = promo.PromoID; }
    static void Describe(engine::TypeBuilder<RecordingBanner>&) {}
};

PromoConfig Banner(const char* id, const char* address) {
    PromoConfig promo;
    promo.PromoID = id;
    promo.ShopPromoBanner = address;
    return promo;
}

// A false manager means that no promotion service runs at all, which differs from a manager with
// an empty list: both hide the category, but each logs its own line.
struct CategoryCase {
    const char* name;
    bool manager;
    std::vector<PromoConfig> banners;
    std::vector<std::string> shown;  // the promotions of the banners made, in order
    bool active;
    const char* logged;
};

TEST(ShopCategoryPromo, MakesOneBannerPerOfferedPromotionOrHidesItselfAndAlwaysReportsLoaded) {
    const std::vector<CategoryCase> cases = {
        {"banners in the manager's order, a missing one skipped", true,
         {Banner("sale", "Test/Banner"), Banner("lost", "Test/Missing"), Banner("vip", "Test/Banner")},
         {"sale", "vip"}, true, "ShopCategoryPromo banner Test/Missing can't be loaded"},
        {"no promotion offered", true, {}, {}, false, "ShopCategoryPromo promoList empty - hide category"},
        {"no promotion manager", false, {}, {}, false, "ShopCategoryPromo PromoManager not founded"},
    };
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsApp app;
        auto& t = app.economy.t;
        t.app->Types().Register<FakePromoManager>();
        t.app->Types().Register<RecordingBanner>();
        t.files.Put("assets/Test/Banner.json", R"({"name": "Banner", "components": [{"type": "RecordingBanner"}]})");
        if (c.manager) app.economy.Start<FakePromoManager>("Promos")->shopBanners = c.banners;
        auto* category = engine::Object::Create("Offers")->AddComponent<Shop::ShopCategoryPromo>();
        // The category is its own container, so the banners become its direct children and can be
        // counted below.
        category->ContentContainer = &category->GetObject();
        category->InitCategory({});
        t.Step(10);
        // Holds in all three cases: a category that hides itself still counts as loaded.
        EXPECT_TRUE(category->IsLoaded());
        EXPECT_EQ(category->GetObject().ActiveSelf(), c.active);
        EXPECT_TRUE(t.log.Contains(c.logged));
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < category->GetObject().ChildCount(); ++i) {
            // A template that can't be loaded must leave no child behind: the first case offers
            // three promotions and expects two children.
            shown.push_back(category->GetObject().Child(i)->GetComponent<RecordingBanner>()->promoId);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
