#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/shop/currency_exchanger_service.h"
#include "economy/shop/shop.h"
#include "engine/core/transform.h"
#include "framework/constants/constants.h"
#include "framework/services/service_locator.h"
#include "game/hints/game_balance.h"
#include "tests/app/shipped_game.h"
#include "tests/support/temp_files.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::POPUP;

/// The shipped game, headless, in a phone's and a tablet's shape: the shop scrolled to each of its
/// categories, and the popup that a hint the player cannot afford opens, which its cross closes. The
/// pictures are kept for people to look at.
TEST(ShopLook, EachCategoryOfTheShopAndTheNotEnoughCoinsPopupDraw) {
    const std::pair<int, int> sizes[] = {{540, 960}, {768, 1024}};
    for (const auto& [width, height] : sizes) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        test::TempFiles data;
        test::ShippedGame game(data.PersistentDataPath(), width, height);
        ASSERT_TRUE(game.host);
        game.AcceptConsent();
        game.Step(240);
        // The prices the shop lists are the ones the hints charge.
        const auto* rates = Vexmoor::ServiceLocator::Get<Vexmoor::Shop::CurrencyExchangerService>();
        const auto* balance = Glyphweave::GameBalance::Instance();
        ASSERT_TRUE(rates && balance);
        EXPECT_EQ(rates->GetExchangeRate("hint_price")->FromCurrency.Value, balance->GetCoinCostPerHint());
        EXPECT_EQ(rates->GetExchangeRate("target_hint_price")->FromCurrency.Value, balance->GetCoinCostPerTargetHint());
        EXPECT_EQ(rates->GetExchangeRate("multi_hint_price")->FromCurrency.Value, balance->GetCoinCostPerMultiHint());
        auto& popups = game.Popups();
        popups.ShowPopupAsync(POPUP::Shop, Vexmoor::UI::PopupShow::STACK);
        game.Step(90);
        ASSERT_TRUE(popups.IsPopupShowing(POPUP::Shop));
        engine::Object& window = popups.GetCurrentPopup()->GetObject();
        engine::Object* content = window.Find("Panel/Scroll/Viewport/Content");
        ASSERT_NE(content, nullptr);
        // Offers, coins, VIP, hints; offers hide while no promotion is on.
        ASSERT_EQ(content->ChildCount(), 4u);
        EXPECT_FALSE(content->Child(0)->ActiveSelf());
        const std::vector<std::string> names = {"coins", "vip", "hints"};
        for (std::size_t i = 1; i < content->ChildCount(); ++i) {
            engine::Object* category = content->Child(i);
            EXPECT_TRUE(category->ActiveSelf());
            EXPECT_GT(category->ChildCount(), 1u) << "the category lists its elements after its title";
            // Scrolled so that the category's title stands at the top of the window.
            const float top = -category->Rect()->AnchoredPosition().y;
            content->Rect()->SetAnchoredPosition({0, top - 10});
            game.Step(30);
            game.Shoot("shop_" + names[i - 1] + "_" + size + ".png");
        }
        popups.CloseAllPopups();
        game.Step(60);
        popups.ShowPopupAsync(POPUP::NotEnoughCoins, Vexmoor::UI::PopupShow::STACK);
        game.Step(60);
        EXPECT_TRUE(popups.IsPopupShowing(POPUP::NotEnoughCoins));
        game.Shoot("popup_not_enough_coins_" + size + ".png");
        // Opened as a skin or a hint opens it, with no callback of its own: its cross closes it.
        popups.GetCurrentPopup()->GetObject().Find("Panel/Close")->GetComponent<engine::Button>()->Press();
        game.Step(60);
        EXPECT_FALSE(popups.IsPopupShowing(POPUP::NotEnoughCoins));
    }
}

}  // namespace
