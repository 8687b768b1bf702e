#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ads/promo/promo_banners.h"
#include "economy/store/iap_manager.h"
#include "engine/assets/assets.h"
#include "engine/ui/ui_system.h"
#include "framework/contracts/currency_manager.h"
#include "framework/contracts/promo_manager.h"
#include "framework/services/service_locator.h"
#include "game/screens/screen.h"
#include "game/screens/screen_manager.h"
#include "tests/app/shipped_game.h"

namespace {

using Vexmoor::POPUP;
constexpr std::int64_t kHourMillis = 3'600'000;

/// The centre of an object on screen, in pixels from the bottom left.
base::Vec2 Centre(const engine::Object& object) {
    const engine::RectTransform* rect = object.Rect();
    return rect->TransformPoint(rect->Rect().Center());
}

/// The main screen's object at the path.
engine::Object* OnMainScreen(const char* path) {
    auto* screens = Vexmoor::Words::ScreenManager::Instance();
    auto* main = screens ? screens->GetScreenById("main") : nullptr;
    return main ? main->GetObject().Find(path) : nullptr;
}

/// A tap on Play reaches Play.
void ExpectPlayFree() {
    engine::Object* play = OnMainScreen("Play");
    ASSERT_NE(play, nullptr);
    const engine::Object* hit = engine::UiSystem::Find()->Raycast(Centre(*play)).object;
    EXPECT_TRUE(hit == play || (hit != nullptr && hit->IsDescendantOf(*play))) << (hit ? hit->Path() : "nothing");
}

/// The rectangle of an object on screen, in pixels.
base::Rect OnScreen(const engine::Object& object) {
    const engine::RectTransform* rect = object.Rect();
    const base::Vec2 a = rect->TransformPoint({rect->Rect().x, rect->Rect().y});
    const base::Vec2 b = rect->TransformPoint({rect->Rect().x + rect->Rect().width, rect->Rect().y + rect->Rect().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Overlap(const base::Rect& a, const base::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The shipped game, headless, through each promotion: the popups of the starter pack, the coin
/// sale and the VIP offer, the main screen with its promotion banners, and the shop's sale banner
/// are kept as pictures. The banners never cover Play.
TEST(PromoLook, EachPromotionPopupAndBannerDrawsAndPlayStaysFree) {
    test::CapturedLog log;
    test::NewPlayer player;
    auto& game = player.game;
    ASSERT_TRUE(game.host);
    auto* promos = Vexmoor::ServiceLocator::Get<Vexmoor::Promo::IPromoManager>(true);
    auto* iap = Vexmoor::ServiceLocator::Get<Vexmoor::IAP::IIapManager>(true);
    for (int i = 0; i < 1800 && (promos == nullptr || !promos->IsLoaded() || iap == nullptr || !iap->IsInitialised()); ++i) {
        game.Step(1);
        promos = Vexmoor::ServiceLocator::Get<Vexmoor::Promo::IPromoManager>(true);
        iap = Vexmoor::ServiceLocator::Get<Vexmoor::IAP::IIapManager>(true);
    }
    ASSERT_NE(promos, nullptr);
    ASSERT_NE(iap, nullptr);
    auto* wallet = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    // A player well into the game, not yet VIP.
    wallet->SetCurrencyBalance(Vexmoor::CURRENCY::Level, 25, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Progress);
    game.Step(180);
    auto& popups = game.Popups();
    auto playIsFree = [] { ExpectPlayFree(); };

    promos->ShowPromo("starter_pack");
    game.Step(90);
    ASSERT_TRUE(popups.IsPopupShowing(POPUP::starter_pack));
    game.Shoot("popup_starter_pack.png");
    game.Press("Panel/Close");
    game.Step(90);
    EXPECT_EQ(popups.GetOpenPopupsCount(), 0);
    game.Shoot("main_promo_banner_starter.png");
    playIsFree();

    // Two days on, a Sunday: the starter pack's run is over, the sale and the VIP offer may come.
    game.clock.wallMillis += 49 * kHourMillis;
    promos->ShowPromo("coins_sale");
    game.Step(90);
    ASSERT_TRUE(popups.IsPopupShowing(POPUP::Sale));
    game.Shoot("popup_sale.png");
    game.Press("Panel/Close");
    game.Step(90);
    game.Shoot("main_promo_banner_sale.png");
    playIsFree();

    promos->ShowPromo("vip");
    game.Step(90);
    ASSERT_TRUE(popups.IsPopupShowing(POPUP::Vip));
    game.Shoot("popup_vip.png");
    game.Press("Panel/Close");
    game.Step(60);

    // The shop lists the sale's banner; here it stands alone in the middle of the main screen.
    const auto shopBanners = promos->GetAllPromoShopBanners();
    ASSERT_EQ(shopBanners.size(), 1u);
    auto* screens = Vexmoor::Words::ScreenManager::Instance();
    engine::Object* banner = engine::Assets::Current().Instantiate(shopBanners[0]->ShopPromoBanner,
                                                                   &screens->GetScreenById("main")->GetObject());
    ASSERT_NE(banner, nullptr) << [&] {
        std::vector<std::string> errors;
        engine::Assets::Current().LoadTemplate(shopBanners[0]->ShopPromoBanner, &errors);
        return errors.empty() ? std::string() : errors[0];
    }();
    banner->GetComponent<Vexmoor::Promo::SaleBannerShop>()->Init(*shopBanners[0]);
    game.Step(60);
    game.Shoot("shop_sale_banner.png");
    EXPECT_EQ(log.Count(base::LogLevel::Error), 0);
}

// A wider, shorter window: the banner stays between the points and Play, clear of both.
TEST(PromoLook, TheMainBannerFitsBetweenThePointsAndPlayOnAShortWindow) {
    test::TempFiles data;
    test::ShippedGame game(data.PersistentDataPath(), 768, 1024);
    ASSERT_TRUE(game.host);
    game.AcceptConsent();
    Vexmoor::Promo::IPromoManager* promos = nullptr;
    for (int i = 0; i < 1800 && (promos == nullptr || !promos->IsLoaded()); ++i) {
        game.Step(1);
        promos = Vexmoor::ServiceLocator::Get<Vexmoor::Promo::IPromoManager>(true);
    }
    ASSERT_NE(promos, nullptr);
    Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>()->SetCurrencyBalance(
        Vexmoor::CURRENCY::Level, 10, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Progress);
    game.Step(120);
    promos->ShowPromo("starter_pack");
    game.Step(90);
    game.Press("Panel/Close");
    game.Step(90);
    engine::Object* content = OnMainScreen("PromoBanners/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->ChildCount(), 1u);
    const base::Rect banner = OnScreen(*content->Child(0));
    EXPECT_FALSE(Overlap(banner, OnScreen(*OnMainScreen("Play"))));
    EXPECT_FALSE(Overlap(banner, OnScreen(*OnMainScreen("Points"))));
    ExpectPlayFree();
    game.Shoot("main_promo_banner_768x1024.png");
}

}  // namespace
