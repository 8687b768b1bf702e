/*
 * Drives the sandbox store through a purchase and a cancel and checks that the matching outcome
 * popup opens, then lays out product cards for one more picture. The test first waits for the
 * purchase manager to finish starting, then talks to the store backend directly, which stands in
 * for the player's taps on the sheet. Popups are closed between the parts so that one outcome does
 * not cover the next.
 */
#include <gtest/gtest.h>

#include "app/desktop_host.h"
#include "desktop/sdl_window.h"
#include "economy/store/iap_manager.h"
#include "economy/store/iap_product_views.h"
#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/services/service_locator.h"
#include "sandbox/sandbox_store.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace {

using Vexmoor::POPUP;

/// The shipped game, headless, through one purchase and one cancel in the sandbox store: the
/// sheet and both outcome popups are kept as pictures for people to look at.
TEST(StoreLook, ThePurchaseSheetAndBothOutcomePopupsDraw) {
    test::NewPlayer player;
    auto& game = player.game;
    ASSERT_TRUE(game.host);
    auto& host = *game.host;
    auto step = [&](int frames) { game.Step(frames); };
    auto* iap = Vexmoor::ServiceLocator::Get<Vexmoor::IAP::IIapManager>(true);
    // Start-up takes an unknown number of frames, so the loop polls for up to 1800. The service is
    // looked up again on each turn because it may not be registered yet, and the null test comes
    // first so that a missing one is not dereferenced.
    for (int i = 0; i < 1800 && (iap == nullptr || !iap->IsInitialised()); ++i) {
        step(1);
        iap = Vexmoor::ServiceLocator::Get<Vexmoor::IAP::IIapManager>(true);
    }
    ASSERT_NE(iap, nullptr);
    ASSERT_TRUE(iap->IsInitialised());
    // Buy, Cancel and SheetOpen are called on the sandbox type, so the cast must succeed; with
    // another backend it gives null and the test stops here.
    auto* store = dynamic_cast<sandbox::SandboxStore*>(Vexmoor::IAP::StoreBackend::Current().store);
    ASSERT_NE(store, nullptr);
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>();
    ASSERT_NE(popups, nullptr);
    auto shoot = [&](const char* name) {
        const std::string shot = std::string(GLYPHWEAVE_BUILD_DIR) + "/" + name;
        EXPECT_TRUE(host.Window().Screenshot(shot)) << shot;
    };

    step(180);  // the game scene behind
    // The store's own dialogue, as a purchase request reaches it.
    store->InitiatePurchase("glyphweave.coins.chest");
    step(30);
    ASSERT_TRUE(store->SheetOpen());
    shoot("store_purchase_sheet.png");
    store->Buy();
    step(60);
    EXPECT_TRUE(popups->IsPopupShowing(POPUP::PurchaseSuccess));
    shoot("popup_purchase_success.png");
    popups->CloseAllPopups();
    step(60);

    store->InitiatePurchase("glyphweave.hints.bundle");
    // The cancelled sheet is not photographed again, so a short wait is enough before it is
    // answered.
    step(10);
    store->Cancel();
    step(60);
    EXPECT_TRUE(popups->IsPopupShowing(POPUP::PurchaseFailed));
    shoot("popup_purchase_failed.png");
    popups->CloseAllPopups();
    step(60);

    // The product cards a shop lists, one of each kind, on a plain backdrop.
    engine::Object* cards = engine::Object::Create("Cards");
    cards->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    cards->AddComponent<engine::Canvas>()->SetSortingOrder(50);
    engine::Object* backdrop = engine::Object::Create("Backdrop", cards);
    // Anchors at the parent's opposite corners with a zero size delta stretch the backdrop over
    // the whole canvas, whatever its size.
    backdrop->Rect()->SetAnchors({0, 0}, {1, 1});
    backdrop->Rect()->SetSizeDelta({0, 0});
    backdrop->AddComponent<engine::Image>()->SetColor(base::Color::FromRgba8(0xf6, 0xd7, 0xc9));
    const std::pair<const char*, const char*> shown[] = {
        {"Products/ProductView", "glyphweave.coins.pouch"}, {"Products/ProductView", "glyphweave.coins.vault"},
        {"Products/ProductView", "glyphweave.coins.vault_sale"}, {"Products/ProductView", "glyphweave.hints.crate"},
        {"Products/VipView", "glyphweave.vip"}};
    // Offsets run downward from the top edge, to which the cards are anchored. With a step of 290
    // the five cards stand at -160, -450, -740, -1030 and -1320.
    float top = -160;
    for (const auto& [address, product] : shown) {
        engine::Object* card = engine::Assets::Current().Instantiate(address, cards);
        ASSERT_NE(card, nullptr) << address;
        card->Rect()->SetAnchors({0.5f, 1}, {0.5f, 1});
        card->Rect()->SetAnchoredPosition({0, top});
        top -= 290;
        card->GetComponent<Vexmoor::IAP::IAPProductButton>()->Init(product, Vexmoor::PLACE::Shop);
    }
    step(30);
    shoot("store_product_cards.png");
    host.App().RequestQuit();
    step(1);
}

}  // namespace
