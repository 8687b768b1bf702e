/*
 * Opens the skins shop popup twice in one running game and gathers the statuses of its elements
 * into one shared set. Between the openings the test changes the progress reward, the owned and
 * active skin and the VIP balance through the game's own services, so the second opening reads a
 * different state. Five statuses are checked at the end against both openings together, and a
 * picture is written for each opening.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/skins/skins_shop_element.h"
#include "engine/ui/selectable.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::Skins::SkinsShopElement;
using STATUS = Vexmoor::Skins::SkinsShopElementStatus;

/// The shipped game, headless, with the skins shop opened twice: as a new player sees it, and
/// after buying, reaching and becoming VIP. Both pictures are kept for people to look at; between
/// them every state an element can show appears.
TEST(PopupLook, TheSkinsShopShowsEveryStateOfAnElement) {
    test::NewPlayer player;
    auto& game = player.game;
    ASSERT_TRUE(game.host);
    auto& host = *game.host;
    auto step = [&](int frames) { game.Step(frames); };
    step(240);
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>();
    ASSERT_NE(popups, nullptr);
    std::set<STATUS> seen;
    auto open = [&](const std::string& file) {
        popups->ShowPopupAsync(Vexmoor::POPUP::SkinsShop, Vexmoor::UI::PopupShow::STACK);
        step(60);
        EXPECT_TRUE(popups->IsPopupShowing(Vexmoor::POPUP::SkinsShop));
        std::vector<SkinsShopElement*> elements;
        // With no current popup the list stays empty and the count below fails, where a plain
        // dereference would crash the run.
        if (auto* popup = popups->GetCurrentPopup()) popup->GetObject().GetComponentsInChildren(elements);
        EXPECT_EQ(elements.size(), 6u);
        for (auto* element : elements) seen.insert(element->Status());
        const std::string shot = std::string(GLYPHWEAVE_BUILD_DIR) + "/" + file;
        EXPECT_TRUE(host.Window().Screenshot(shot));
        // The popup is closed and given 60 frames to go before the caller changes skins and
        // balances, so those changes are not made under an open shop.
        popups->CloseAllPopups();
        step(60);
    };
    open("skins_shop_new.png");

    auto* wallet = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    auto* skins = Vexmoor::ServiceLocator::Get<Vexmoor::Skins::SkinsManager>();
    auto* progress = Vexmoor::ServiceLocator::Get<Vexmoor::Skins::SkinsProgressUnlocker>();
    ASSERT_TRUE(wallet && skins && progress);
    progress->TakeStepReward(21);
    skins->UnlockSkin("meadow", 0);
    skins->SetActiveSkin("meadow", 0);
    wallet->SetCurrencyBalance(Vexmoor::CURRENCY::Vip, 1, Vexmoor::REASON::Iap, "vip", Vexmoor::PLACE::Shop);
    open("skins_shop_owned.png");

    // A status may come from either picture: one seen in the first still counts after the
    // purchases have replaced it.
    for (STATUS status : {STATUS::Active, STATUS::Unlocked, STATUS::Locked, STATUS::LockedCurrency, STATUS::LockedVip}) {
        EXPECT_TRUE(seen.contains(status)) << engine::EnumName(status);
    }
    host.App().RequestQuit();
    step(1);
}

}  // namespace
