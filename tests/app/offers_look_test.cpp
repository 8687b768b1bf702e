/*
 * Plays the offer wall and rating flows of the shipped game headlong through its real popups,
 * pressing buttons by path and checking coins, scene roots and saved preferences between steps.
 * Popups are asked of the game's popup manager, while the simulated wall, its notice and the
 * review sheet are roots of the active scene, found by name. Each press or opening is followed by
 * steps or passed time, because the next lookup relies on the interface having caught up. The
 * tests also save pictures along the way.
 */
#include <gtest/gtest.h>

#include "ads/offers/offer_platform_fyber.h"
#include "ads/rateus/rate_us.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "framework/contracts/currency_manager.h"
#include "sandbox/sandbox_in_app_review.h"
#include "tests/app/shipped_game.h"

namespace {

using Vexmoor::POPUP;
using Vexmoor::UI::PopupShow;

/// The shipped game as a new player starts it, into the main screen.
struct Game : test::NewPlayer {
    Game() { game.Step(300); }
    std::int32_t Coins() {
        return Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>()->GetCurrency(Vexmoor::CURRENCY::Coins);
    }
    // Looks afresh on each call and gives null when the root is absent, which is how the tests see
    // that a wall, notice or sheet has gone.
    engine::Object* Root(const char* name) { return engine::World::Current().ActiveScene().FindRoot(name); }
    // Returns void because gtest's fatal assertions need it; a failed one ends this helper only,
    // and the calling test runs on. The object at the path must carry a Button.
    void PressIn(const char* root, const char* path) {
        engine::Object* object = Root(root);
        ASSERT_NE(object, nullptr) << root;
        engine::Object* button = object->Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<engine::Button>()->Press();
    }
};

// Depth first, the object itself before its children, so the first match in child order wins when
// names repeat; null when nothing matches.
engine::Object* FindNamed(engine::Object& object, std::string_view name) {
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::Object* found = FindNamed(*object.Child(i), name)) return found;
    }
    return nullptr;
}

TEST(OffersLook, ThePromotionLeadsToTheSimulatedWallWhoseOfferPaysOnce) {
    Game g;
    auto& game = g.game;
    const std::int32_t before = g.Coins();
    game.Popups().ShowPopupAsync(POPUP::OfferWallSalePromo, PopupShow::STACK);
    game.Step(60);
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::OfferWallSalePromo));
    game.Shoot("offers_sale_promo.png");

    game.Press("Panel/HowItWorks");
    game.Step(60);
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::OfferWallFAQ));
    game.Shoot("offers_faq.png");
    game.Press("Panel/Close");
    game.Step(60);
    // The questions were stacked over the promotion, so closing them uncovers it again, and its
    // Offers button is the next one pressed.
    ASSERT_TRUE(game.Popups().IsPopupShowing(POPUP::OfferWallSalePromo));

    game.Press("Panel/Offers");
    game.Pass(1.5);
    EXPECT_FALSE(game.Popups().IsPopupShowing());
    ASSERT_NE(g.Root("SimulatedOfferWall"), nullptr);
    game.Shoot("offers_wall.png");
    g.PressIn("SimulatedOfferWall", "Card/Offers/Offer0/Complete");
    game.Step(20);
    game.Shoot("offers_wall_completed.png");
    // Completing an offer pays nothing while the wall is still open; the coins arrive after it
    // closes.
    EXPECT_EQ(g.Coins(), before);
    g.PressIn("SimulatedOfferWall", "Card/Close");
    game.Pass(1.5);
    EXPECT_EQ(g.Root("SimulatedOfferWall"), nullptr);
    // Relative to the starting balance, so a changed opening gift does not matter: from 200 coins
    // this expects 350, and a second payment would make 500 and fail.
    EXPECT_EQ(g.Coins(), before + 150);
    // The network's own notice tells of the reward, and goes.
    ASSERT_NE(g.Root("OfferNotice"), nullptr);
    game.Shoot("offers_reward_notice.png");
    game.Pass(3);
    EXPECT_EQ(g.Root("OfferNotice"), nullptr);
}

TEST(OffersLook, TheSimulatedWallFitsAWideWindowWhole) {
    // Declared before the game so that it is destroyed after it, and the data folder outlasts its
    // user.
    test::TempFiles data;
    test::ShippedGame game(data.PersistentDataPath(), 960, 540);
    ASSERT_TRUE(game.host);
    // The window shape is given to the game directly here, so consent and the settling steps that
    // the Game fixture brings are done by hand.
    game.AcceptConsent();
    game.Step(300);
    game.Popups().ShowPopupAsync(POPUP::OfferWallSalePromo, PopupShow::STACK);
    game.Step(60);
    game.Press("Panel/Offers");
    game.Pass(1.5);
    engine::Object* wall = engine::World::Current().ActiveScene().FindRoot("SimulatedOfferWall");
    ASSERT_NE(wall, nullptr);
    const engine::Object* card = wall->Find("Card");
    ASSERT_TRUE(card && card->Rect());
    // Its close button at the card's foot must be on screen for the player to leave.
    for (const base::Vec2 corner : card->Rect()->WorldCorners()) {
        // The limits are the window size given above and must change with it; a card that just
        // touches an edge passes.
        EXPECT_GE(corner.x, 0);
        EXPECT_LE(corner.x, 960);
        EXPECT_GE(corner.y, 0);
        EXPECT_LE(corner.y, 540);
    }
    game.Shoot("offers_wall_wide.png");
}

TEST(OffersLook, TheOfferWallButtonSitsWhereAPlayerLooksForCoins) {
    Game g;
    engine::Object* main = nullptr;
    const engine::Scene& scene = engine::World::Current().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount() && main == nullptr; ++i) main = FindNamed(*scene.Root(i), "Main");
    ASSERT_NE(main, nullptr);
    engine::Object* button = engine::Assets::Current().Instantiate("Offers/OfferWallButton", main);
    ASSERT_NE(button, nullptr);
    // Opposite the settings button, under the top bar.
    button->Rect()->SetAnchors({1, 1}, {1, 1});
    // Counted from the parent's top right corner, hence both negative: 100 in from the right and
    // 280 down.
    button->Rect()->SetAnchoredPosition({-100, -280});
    button->SetActive(true);
    g.game.Step(30);
    EXPECT_TRUE(button->ActiveSelf());
    g.game.Shoot("offers_button_on_main.png");
}

TEST(OffersLook, TheRatePromptsStepsAndTheSimulatedReviewSheet) {
    Game g;
    auto& game = g.game;
    // Without its rate button the popup stays at its star steps, as it does for other stores.
    auto open = [&](int stars) {
        game.Popups().ShowPopupAsync<Vexmoor::Rateus::RateUsPopup>(
            POPUP::RateUs, PopupShow::STACK,
            std::function<void(Vexmoor::Rateus::RateUsPopup&)>(
                [](Vexmoor::Rateus::RateUsPopup& popup) { popup._rateUsButton = nullptr; }));
        game.Step(60);
        auto* popup = game.Popups().GetCurrentPopup<Vexmoor::Rateus::RateUsPopup>();
        ASSERT_NE(popup, nullptr);
        // Zero leaves the popup at its first step; here 2 leads to the Sorry panel and 5 to the
        // Happy one.
        if (stars > 0) popup->StarChoised(stars);
        game.Step(10);
    };
    open(0);
    game.Shoot("rateus_stars.png");
    game.Press("Panel/Choose/Later");
    game.Step(60);
    open(2);
    game.Shoot("rateus_fewer_stars.png");
    game.Press("Panel/Sorry/Close");
    game.Step(60);
    open(5);
    game.Shoot("rateus_more_stars.png");
    game.Press("Panel/Happy/Later");
    game.Step(60);
    // Must stand before the review sheet is used: leaving by Later or Close records no version,
    // while the submitted sheet below does.
    EXPECT_FALSE(engine::Prefs::HasKey(Vexmoor::Rateus::kLastVersionKey));

    // As shipped, the popup hands over to the store's review sheet at once.
    game.Popups().ShowPopupAsync(POPUP::RateUs, PopupShow::STACK);
    game.Pass(1);
    EXPECT_FALSE(game.Popups().IsPopupShowing());
    ASSERT_NE(g.Root("SimulatedReviewSheet"), nullptr);
    g.PressIn("SimulatedReviewSheet", "Sheet/Stars/Star4");
    game.Step(10);
    game.Shoot("rateus_review_sheet.png");
    g.PressIn("SimulatedReviewSheet", "Sheet/Submit");
    game.Step(30);
    EXPECT_EQ(g.Root("SimulatedReviewSheet"), nullptr);
    EXPECT_FALSE(engine::Prefs::GetString(Vexmoor::Rateus::kLastVersionKey).empty());
}

}  // namespace
