#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ads/views/reward_ad_popup.h"
#include "economy/skins/skins_manager.h"
#include "economy/store/iap_manager.h"
#include "engine/assets/assets.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/contracts/promo_manager.h"
#include "framework/network/network_manager.h"
#include "framework/services/service_locator.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/progress/game_progress_service.h"
#include "game/progress/level_save_data.h"
#include "game/wheel/letter_wheel.h"
#include "game/screens/screen_manager.h"
#include "sandbox/sandbox_store.h"
#include "support/version/update_client_version_popup.h"
#include "tests/app/shipped_game.h"

namespace {

using Vexmoor::POPUP;

struct Shape {
    int width, height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

/// The levels that stretch the board most: the smallest grid, the largest grid, and the longest list;
/// and the first list level, which must not read as a grid.
constexpr std::int32_t kSmallestGrid = 1;
constexpr std::int32_t kLargestGrid = 992;
constexpr std::int32_t kLongestList = 951;
constexpr std::int32_t kFirstList = 15;
/// The first level with a four-letter wheel, whose top letter stands nearest the spelled word.
constexpr std::int32_t kFourLetters = 11;

/// The popups of the promotions that sell products, with their promotions, in the order shown.
constexpr std::pair<POPUP, const char*> kSellingPromotions[] = {
    {POPUP::starter_pack, "starter_pack"}, {POPUP::Sale, "coins_sale"}, {POPUP::Vip, "vip"}};
bool SoldByPromotion(POPUP popup) {
    return std::any_of(std::begin(kSellingPromotions), std::end(kSellingPromotions),
                       [popup](const auto& entry) { return entry.first == popup; });
}
constexpr std::int64_t kHourMillis = 3'600'000;

/// What the purchase popups follow: a product bought, and one whose purchase is cancelled.
constexpr const char* kBought = "glyphweave.coins.chest";
constexpr const char* kCancelled = "glyphweave.hints.bundle";

/// Art and glyphs share atlases, so that whatever is on screen stays a handful of batches.
constexpr std::size_t kMostDrawCalls = 20;

/// Every screen and every popup that has a template, at five window shapes (three portrait, two
/// landscape, since the window takes any shape) and in two skins, as a player who has played a while
/// sees them: each popup opens as the game opens it, with the products, purchase or advert the game
/// gives it, and the moments when one view comes over another are caught as they happen. The
/// pictures go to gallery/ in the build folder for people to look at; what the test itself holds is
/// that each popup shows, that none of it logs an error, and that each picture takes at most
/// kMostDrawCalls draw calls.
class Gallery : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {};

TEST_P(Gallery, EveryScreenAndPopupDrawsWithoutAnError) {
    const std::string skin = std::get<0>(GetParam());
    const Shape shape = std::get<1>(GetParam());
    const std::string folder = "gallery/" + skin;
    std::filesystem::create_directories(std::string(GLYPHWEAVE_BUILD_DIR) + "/" + folder);
    {
        test::CapturedLog log;
        test::TempFiles data;
        test::ShippedGame game(data.PersistentDataPath(), shape.width, shape.height);
        ASSERT_TRUE(game.host);
        const std::string suffix = "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
        auto shoot = [&](const std::string& name) {
            game.Shoot(folder + "/" + name + suffix);
            const engine::UiSystem* ui = engine::UiSystem::Find();
            ASSERT_NE(ui, nullptr);
            EXPECT_LE(ui->DrawCallCount(), kMostDrawCalls) << name << " at " << shape.width << "x" << shape.height;
        };
        for (int i = 0; i < 600 && !game.Popups().IsPopupShowing(POPUP::GDPR); ++i) game.Step(1);
        game.Step(60);
        shoot("consent");
        game.AcceptConsent();
        auto* screens = Vexmoor::Words::ScreenManager::Instance();
        for (int i = 0; i < 60 * 30 && (screens == nullptr || screens->CurrentScreenId() != "main"); ++i) {
            game.Step(1);
            screens = Vexmoor::Words::ScreenManager::Instance();
        }
        ASSERT_NE(screens, nullptr);
        ASSERT_NE(Glyphweave::GameManager::Instance(), nullptr);

        using Vexmoor::Skins::SkinsManager;
        SkinsManager::SetActiveSkin(SkinsManager::GetSkinByID(skin, 0), 0);
        auto* progress = Vexmoor::ServiceLocator::Get<Glyphweave::GameProgressService>();
        auto* wallet = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
        ASSERT_TRUE(progress && wallet);
        progress->SetLastCompletedLevelNumber(18);
        wallet->SetCurrencyBalance(Vexmoor::CURRENCY::Sun, 35, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
        game.Pass(1);
        shoot("main");
        for (const char* screen : {"level", "trophyRoad"}) {
            screens->Show(screen, false, false);
            game.Pass(1);
            shoot(screen);
            screens->Home();
            game.Pass(1);
        }

        Glyphweave::GameManager& play = *Glyphweave::GameManager::Instance();
        for (const std::int32_t number : {kSmallestGrid, kLargestGrid, kLongestList, kFirstList}) {
            play.StartLevel(number);
            screens->Show(Vexmoor::SCREEN::game);
            game.Pass(1);
            // One word found, so that the board shows filled cells beside empty ones.
            const auto& words = play.CurrentActiveLevel()->levelData->Words();
            play.OnWordSelected(words.back().Word);
            game.Pass(1);
            shoot("level" + std::to_string(number));
        }

        // The moments when one view comes over another: a word spelled over the wheel, the target
        // hint's prompt, and the offer wall's notice over the main screen.
        play.StartLevel(kFourLetters);
        screens->Show(Vexmoor::SCREEN::game);
        game.Pass(1);
        Glyphweave::LetterWheel* wheel = play.letterWheel.Get();
        ASSERT_NE(wheel, nullptr);
        auto onScreen = [&](const engine::Component& in, base::Vec2 local) {
            const base::Vec2 world = in.GetTransform().TransformPoint(local);
            return base::Vec2{world.x, static_cast<float>(shape.height) - world.y};
        };
        auto touch = [&](platform::PointerEvent::Phase phase, std::size_t tile) {
            const auto& tiles = wheel->LetterUIs();
            game.input.queued.push_back(
                platform::PointerEvent{phase, 0, onScreen(*wheel, tiles[tile]->RectT()->AnchoredPosition())});
            game.Step(1);
        };
        touch(platform::PointerEvent::Phase::Down, 0);
        for (std::size_t tile = 1; tile < wheel->LetterUIs().size(); ++tile) touch(platform::PointerEvent::Phase::Move, tile);
        game.Pass(0.5);
        shoot("level" + std::to_string(kFourLetters) + "_spelling");
        touch(platform::PointerEvent::Phase::Up, wheel->LetterUIs().size() - 1);
        game.Pass(1);
        play.TogglePlayerSelectingHint();
        game.Pass(0.5);
        EXPECT_TRUE(play.PlayerSelectingHint());
        shoot("level" + std::to_string(kFourLetters) + "_targetHint");
        play.EndPlayerSelectingHint();
        screens->Home();
        game.Pass(1);
        engine::Object* notice = engine::Assets::Current().Instantiate("Sandbox/OfferNotice");
        ASSERT_NE(notice, nullptr);
        notice->Find("Strip/Label")->GetComponent<engine::Text>()->SetText("Simulated offer wall: +150 coins");
        notice->SetActive(true);
        game.Pass(0.5);
        shoot("main_offerNotice");
        engine::Object::Destroy(notice);
        game.Pass(0.5);

        auto* iap = Vexmoor::ServiceLocator::Get<Vexmoor::IAP::IIapManager>();
        auto* store = dynamic_cast<sandbox::SandboxStore*>(Vexmoor::IAP::StoreBackend::Current().store);
        ASSERT_TRUE(iap && iap->IsInitialised() && store);
        // Each popup opens as the game opens it, with what the game gives it, so that its picture is
        // the one a player sees.
        auto openAsInPlay = [&](POPUP popup) {
            auto& popups = game.Popups();
            switch (popup) {
                case POPUP::PurchaseSuccess:
                case POPUP::PurchaseFailed:
                    iap->BuyProduct(popup == POPUP::PurchaseSuccess ? kBought : kCancelled, Vexmoor::PLACE::Shop);
                    game.Pass(0.5);
                    EXPECT_TRUE(store->SheetOpen());
                    if (popup == POPUP::PurchaseSuccess) {
                        store->Buy();
                    } else {
                        store->Cancel();
                    }
                    break;
                case POPUP::Message: {
                    // The network service's answer to a request made offline.
                    auto* network = Vexmoor::ServiceLocator::Get<Vexmoor::INetworkManager>();
                    game.host->SetOffline(true);
                    EXPECT_FALSE(network->CheckNetworkConnection(true));
                    game.host->SetOffline(false);
                    break;
                }
                case POPUP::Update:
                    popups.ShowPopupAsync<Vexmoor::Support::UpdateClientVersionPopup>(
                        popup, Vexmoor::UI::PopupShow::STACK,
                        [](Vexmoor::Support::UpdateClientVersionPopup& shown) { shown.Init(false, {}); });
                    break;
                case POPUP::RewardAd:
                case POPUP::RewardAdWatched:
                    // Adverts are offered, and paid, where coins run short.
                    popups.ShowPopupAsync<Vexmoor::Ads::RewardAdPopup>(
                        popup, Vexmoor::UI::PopupShow::STACK,
                        [](Vexmoor::Ads::RewardAdPopup& shown) { shown.Init(Vexmoor::PLACE::Not_enough_coins); });
                    break;
                default:
                    popups.ShowPopupAsync(popup, Vexmoor::UI::PopupShow::STACK);
            }
        };
        auto shootPopup = [&](POPUP popup, const std::string& name) {
            game.Pass(1.5);
            EXPECT_TRUE(game.Popups().IsPopupShowing(popup)) << name;
            shoot("popup_" + name);
            game.Popups().CloseAllPopups();
            game.Pass(1);
        };
        for (const auto& entry : engine::EnumTraits<POPUP>::Entries()) {
            const POPUP popup = entry.value;
            // Consent has its picture above; the level-complete popup comes from a level played out,
            // and the promotions' popups from their promotions, below; the rate-us popup hands over
            // at once to the store's review sheet, which its own look test shows, and which would
            // lie over every later picture here.
            if (popup == POPUP::GDPR || popup == POPUP::Consent || popup == POPUP::LevelCompleted ||
                popup == POPUP::RateUs || SoldByPromotion(popup)) {
                continue;
            }
            const std::string name(entry.name);
            if (!engine::Assets::Current().ReadFile("Popups/" + name + ".json")) continue;
            openAsInPlay(popup);
            shootPopup(popup, name);
        }

        // The promotions that sell products, in the order a player meets them: the sale waits for
        // the starter pack's two days to end, and the VIP offer comes at weekends, from level 20.
        auto* promos = Vexmoor::ServiceLocator::Get<Vexmoor::Promo::IPromoManager>();
        ASSERT_NE(promos, nullptr);
        wallet->SetCurrencyBalance(Vexmoor::CURRENCY::Level, 25, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Progress);
        for (const auto& [popup, promotion] : kSellingPromotions) {
            if (popup == POPUP::Sale) game.clock.wallMillis += 49 * kHourMillis;
            promos->ShowPromo(promotion);
            shootPopup(popup, engine::EnumName(popup));
        }

        play.StartLevel(kSmallestGrid);
        screens->Show(Vexmoor::SCREEN::game);
        game.Pass(1);
        for (const auto& word : play.CurrentActiveLevel()->levelData->Words()) play.OnWordSelected(word.Word);
        // Half way through its coming in, the card already hides the board and the streak behind it.
        for (int i = 0; i < 120 && !game.Popups().IsPopupShowing(POPUP::LevelCompleted); ++i) game.Step(1);
        game.Step(8);
        shoot("popup_LevelCompleted_opening");
        game.Pass(3);
        EXPECT_TRUE(game.Popups().IsPopupShowing(POPUP::LevelCompleted));
        shoot("popup_LevelCompleted");
        // A cancelled purchase is logged as an error by design.
        auto errors = log.Lines(base::LogLevel::Error);
        std::erase_if(errors, [](const std::string& line) {
            return line.find(std::string("Purchase failed for product id: ") + kCancelled + ", reason: UserCancelled") !=
                   std::string::npos;
        });
        EXPECT_EQ(errors, std::vector<std::string>{}) << shape.width << "x" << shape.height;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoSkinsFiveShapes, Gallery,
                         ::testing::Combine(::testing::Values("dawn", "dusk"),
                                            ::testing::Values(Shape{540, 960}, Shape{450, 1000}, Shape{768, 1024},
                                                              Shape{900, 600}, Shape{1200, 1000})),
                         [](const ::testing::TestParamInfo<Gallery::ParamType>& instance) {
                             const Shape shape = std::get<1>(instance.param);
                             return std::string(std::get<0>(instance.param)) + "_" + std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height);
                         });

}  // namespace
