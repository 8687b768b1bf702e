#include <gtest/gtest.h>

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
    auto playIsFree = [&] {
        engine::Object* play = nullptr;
        auto* screens = Vexmoor::Words::ScreenManager::Instance();
        if (auto* main = screens ? screens->GetScreenById("main") : nullptr) play = main->GetObject().Find("Play");
        ASSERT_NE(play, nullptr);
        const engine::Object* hit = engine::UiSystem::Find()->Raycast(Centre(*play)).object;
        EXPECT_TRUE(hit == play || (hit != nullptr && hit->IsDescendantOf(*play))) << (hit ? hit->Path() : "nothing");
    };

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

}  // namespace
