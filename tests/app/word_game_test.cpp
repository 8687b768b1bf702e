/*
 * Plays the word game through its game manager and checks what the save, the wallet, the popups
 * and the screens show afterwards. A test starts a level by number, feeds it words or hints as a
 * player would, lets game time pass, and reads the results through the small accessors of the
 * helper class. The fixture keeps the player's data folder apart from the game object, so a test
 * can end the game and start it again on the same saves. Time matters throughout: the save and the
 * level's popup come about half a second after the action that causes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/desktop_host.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"
#include "engine/core/object.h"
#include "game/board/word_board_grid.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "game/cheats/words_cheats.h"
#include "game/hud/sun_controller.h"
#include "game/hud/ui_controller.h"
#include "game/levels/level_data.h"
#include "game/map/map_game.h"
#include "game/play/game_manager.h"
#include "game/popups/level_complete_popup.h"
#include "game/progress/game_progress_service.h"
#include "game/progress/level_save_data.h"
#include "game/screens/screen_manager.h"
#include "tests/app/shipped_game.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_app.h"
#include "ui/popups/popups_manager.h"

namespace {

using Glyphweave::GameManager;
using Vexmoor::CURRENCY;

/// The shipped game on its main screen, with the player's consent given on its first start, and
/// what the word game's tests look at.
class ShippedGame : public test::ReadyGame {
public:
    using test::ReadyGame::ReadyGame;

    // Needs a level in play, since the pointer is dereferenced unchecked; call Play first. Save
    // goes through this method and has the same need.
    Glyphweave::ActiveLevel& Level() { return *Game().CurrentActiveLevel(); }
    Glyphweave::LevelSaveData& Save() { return *Level().levelSaveData; }
    Glyphweave::GameProgressService& Progress() {
        return *Vexmoor::ServiceLocator::Get<Glyphweave::GameProgressService>();
    }
    std::int32_t Coins() { return Wallet().GetCurrency(CURRENCY::Coins); }
    bool PopupShowing(Vexmoor::POPUP popup) {
        return Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>()->IsPopupShowing(popup);
    }
    /// Words of the active level in the file's order, found or not.
    std::vector<std::string> Words() {
        // The words are copied out, so the list stays valid while selecting words changes the
        // level's state.
        std::vector<std::string> words;
        for (const auto& word : Level().levelData->Words()) words.push_back(word.Word);
        return words;
    }
    // Leaves out the first words of the file's order, as many as the argument says, and selects
    // the rest. With HOW and WHO a value of 1 selects just WHO, and 0 completes the level. Words
    // already found are skipped, so no repeat is sent to the game.
    void SolveAllBut(std::size_t keep) {
        const std::vector<std::string> words = Words();
        for (std::size_t i = keep; i < words.size(); ++i) {
            if (!Save().HasFoundWord(words[i])) Game().OnWordSelected(words[i]);
        }
    }

};

class WordGame : public ::testing::Test {
protected:
    // Declared before the game so that the folder outlives it and stays in place across a restart.
    test::TempFiles data;
    std::unique_ptr<ShippedGame> game = std::make_unique<ShippedGame>(data.PersistentDataPath());

    void Restart() {
        // The old game is destroyed before the new one is built. Assigning straight away would
        // construct the second while the first still ran on the same data folder.
        game.reset();
        game = std::make_unique<ShippedGame>(data.PersistentDataPath());
    }
};

TEST_F(WordGame, StartsOnTheMainScreenWithTheDictionaryLoaded) {
    ASSERT_TRUE(game->Ready());
    EXPECT_EQ(game->Progress().LastCompletedLevelNumber(), 0);
    EXPECT_GT(game->Game().GetGameLevelsCount(), 999);
}

TEST_F(WordGame, TheMapsAnswersAreNoneOnceTheGameManagerIsGone) {
    ASSERT_TRUE(game->Ready());
    // The reference is taken while the manager is alive and used again after it has gone, which is
    // the case under test.
    const Glyphweave::MapGame& map = Glyphweave::MapGame::Current();
    EXPECT_GT(map.LevelsCount(), 999);
    engine::Object::Destroy(&game->Game().GetObject());
    // A frame is run so that the destruction has taken effect before the instance is looked up.
    game->Step(1);
    ASSERT_EQ(GameManager::InstanceIfAny(), nullptr);
    EXPECT_EQ(map.LevelsCount(), 0);
    EXPECT_EQ(map.Level(1), nullptr);
    map.StartLevel(1);  // nothing to start, nothing to reach
}

TEST_F(WordGame, JudgesEachWordOnceWhateverItsLetterCase) {
    game->Play(1);  // OWH: HOW and WHO; OH stands in the dictionary only
    auto& save = game->Save();
    game->Game().OnWordSelected("how");
    ASSERT_EQ(save.foundWords, std::vector<std::string>{"HOW"}) << "stored as the file spells it";
    game->Game().OnWordSelected("HoW");
    EXPECT_EQ(save.foundWords.size(), 1U) << "the same word in another case is a repeat";
    game->Game().OnWordSelected("oh");
    game->Game().OnWordSelected("OH");
    EXPECT_EQ(save.extraWords, 1);
    // HOW and OH share one list, while the extra word counter went up just for OH, and once for
    // its two spellings.
    EXPECT_EQ(save.foundWords.size(), 2U);
    game->Game().OnWordSelected("hw");
    game->Game().OnWordSelected("w");
    EXPECT_EQ(save.foundWords.size(), 2U) << "a wrong word and a single letter change nothing";
}

TEST_F(WordGame, ALevelCompletesOncePaysOnceAndOpensItsPopup) {
    game->Play(1);
    // Taken before the first word, so the check at the end covers the extra word's coin as well as
    // what the completion pays.
    const std::int32_t coins = game->Coins();
    game->Game().OnWordSelected("oh");  // one extra word: one coin at the first completion
    game->SolveAllBut(0);
    EXPECT_EQ(game->Progress().LastCompletedLevelNumber(), 1);
    const std::int32_t points = game->Progress().GamePoints;
    EXPECT_EQ(points, 3) << "three letters times the rounded root of 1";
    // In the half second before the popup nothing is left to hint: it costs nothing and
    // completes nothing again.
    game->Game().ShowHint();
    game->Game().ShowMultiHint();
    // The points are compared before time passes, so a second completion caused by the hints would
    // show here as a higher total.
    EXPECT_EQ(game->Progress().GamePoints, points);
    EXPECT_FALSE(game->PopupShowing(Vexmoor::POPUP::LevelCompleted));
    game->Pass(0.6);
    EXPECT_TRUE(game->PopupShowing(Vexmoor::POPUP::LevelCompleted));
    // A lower bound, because the extra word's coin is certain here while other rewards may come on
    // top of it.
    EXPECT_GE(game->Coins(), coins + 1);
    EXPECT_EQ(game->Progress().GetLevelSaveData(game->Level().levelData->Id()), nullptr)
        << "a completed level keeps no state";
}

// The player finds the first level's last word and presses back in the half second before its card
// comes: the card comes over the screen the player went to, which is given.
std::string LeaveAsTheFirstLevelEnds(ShippedGame& game) {
    game.Play(1);
    game.SolveAllBut(0);
    // Both the press and the release are queued before time moves on, so Back arrives in the gap
    // between the last word and the popup.
    game.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, true});
    game.input.queued.push_back(platform::KeyEvent{platform::KeyEvent::Key::Back, false});
    game.Pass(1.5);
    // The function returns a string, so the fatal assertions, which need a void function, cannot
    // be used here. Failures are recorded and the callers stop on HasFailure.
    EXPECT_TRUE(game.PopupShowing(Vexmoor::POPUP::LevelCompleted));
    const std::string left = Vexmoor::Words::ScreenManager::Instance()->CurrentScreenId();
    EXPECT_NE(left, "game");
    return left;
}

TEST_F(WordGame, PlayingOnFromAPopupThatCameAfterABackPressShowsTheBoard) {
    LeaveAsTheFirstLevelEnds(*game);
    ASSERT_FALSE(HasFailure());
    // The player stands on another screen when the next level is asked for, so the call has to
    // bring back the board as well as start level 2.
    game->Game().PlayNextLevel();
    game->Pass(1);
    EXPECT_EQ(Vexmoor::Words::ScreenManager::Instance()->CurrentScreenId(), "game");
    EXPECT_EQ(game->Level().levelData->GameLevelNumber, 2);
}

TEST_F(WordGame, TheCardThatCameAfterABackPressClosesByItsBackWhereThePlayerIs) {
    const std::string left = LeaveAsTheFirstLevelEnds(*game);
    ASSERT_FALSE(HasFailure());
    // Capturing starts after the level has been left, so warnings from that part do not count and
    // the zero below speaks for the Back button alone.
    test::CapturedLog log(base::LogLevel::Warning);
    game->Press("Panel/Back");
    game->Pass(1);
    EXPECT_FALSE(game->PopupShowing(Vexmoor::POPUP::LevelCompleted));
    EXPECT_EQ(Vexmoor::Words::ScreenManager::Instance()->CurrentScreenId(), left);
    EXPECT_EQ(log.Count(base::LogLevel::Warning), 0) << "nothing to go back from";
    EXPECT_EQ(game->Progress().LastCompletedLevelNumber(), 1);
}

TEST_F(WordGame, ATargetHintTheWalletRefusesRevealsNothing) {
    game->Play(3);
    // With no target booster the hint has to be paid in coins. Selecting is switched on while the
    // wallet still has them, so the refusal can come only at the tap.
    game->Wallet().SetCurrencyBalance(CURRENCY::HintTarget, 0, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    game->Game().TogglePlayerSelectingHint();
    ASSERT_TRUE(game->Game().PlayerSelectingHint());
    // The coins go before the tap lands.
    game->Wallet().SetCurrencyBalance(CURRENCY::Coins, 0, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    const auto& word = game->Level().levelData->Words().front();
    game->Game().OnWordGridCellClicked(word.RowOf(0), word.ColOf(0));
    // One flag for each letter of the word. The flag and the grid cell are both checked, because a
    // refused hint must leave neither of them changed.
    const auto* flags = game->Save().HintIndices(word.Word);
    ASSERT_NE(flags, nullptr);
    EXPECT_FALSE((*flags)[0]);
    EXPECT_EQ(game->Save().characterGrid[static_cast<std::size_t>(word.RowOf(0))][static_cast<std::size_t>(word.ColOf(0))],
              Glyphweave::LevelSaveData::kHiddenCell);
}

TEST_F(WordGame, ARandomHintUsesABoosterBeforeCoinsAndRevealsTheEarliestHiddenLetter) {
    game->Play(2);
    game->Wallet().SetCurrencyBalance(CURRENCY::Hint, 1, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    const std::int32_t coins = game->Coins();
    game->Game().ShowHint();
    EXPECT_EQ(game->Wallet().GetCurrency(CURRENCY::Hint), 0);
    EXPECT_EQ(game->Coins(), coins);
    // The first word in the file's order is the one the hint goes to, and its flag 0 stands for
    // its first letter.
    const auto& shortest = game->Level().levelData->Words().front();
    EXPECT_TRUE((*game->Save().HintIndices(shortest.Word))[0]);
    // The booster balance went from 1 to 0 with the first hint, so this second one falls back to
    // coins.
    game->Game().ShowHint();
    EXPECT_LT(game->Coins(), coins) << "with no booster left the hint is paid in coins";
}

TEST_F(WordGame, AQuitInMidLevelComesBackAsItWasAndPaysNoCoinTwice) {
    game->Play(50);
    const std::vector<std::string> words = game->Words();
    // With three words or more, finding one leaves at least two open, so the level is still in
    // progress when the game ends.
    ASSERT_GE(words.size(), 3U);
    game->Game().OnWordSelected(words[0]);
    game->Wallet().SetCurrencyBalance(CURRENCY::Hint, 1, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
    game->Game().ShowHint();
    game->Pass(1.0);  // the save is written half a second after the last change
    // These are copies, not references: the save they come from is destroyed by the restart. They
    // are taken after the hint, so its letter is part of what has to come back.
    const auto found = game->Save().foundWords;
    const auto grid = game->Save().characterGrid;
    const std::int32_t coins = game->Coins();

    Restart();
    game->Play(50);
    EXPECT_EQ(game->Save().foundWords, found);
    EXPECT_EQ(game->Save().characterGrid, grid);
    EXPECT_EQ(game->Coins(), coins);
    // Selecting the word again after the restart shows that the loaded save, and not just memory
    // of the old run, marks it as found.
    game->Game().OnWordSelected(words[0]);
    EXPECT_EQ(game->Coins(), coins) << "a word found before the quit pays nothing again";
}

}  // namespace

namespace {

TEST_F(WordGame, TheOpenAllLevelsCheatCompletesTheCatalogue) {
    auto* holder = engine::Object::Create("Cheats");
    holder->AddComponent<Vexmoor::Words::WordsCheats>()->OpenAllLevels();
    const std::int32_t count = game->Game().GetGameLevelsCount();
    // Level numbers start at 1, so the number of the last level equals the count, and the same
    // value serves below to fetch that level.
    EXPECT_EQ(game->Wallet().GetCurrency(CURRENCY::Level), count);
    EXPECT_TRUE(game->Game().IsLastLevelInGameCompleted());
    EXPECT_TRUE(game->Game().IsLevelCompleted(*game->Game().GetLevelData(count)));
}

}  // namespace

namespace {

/// What the player reads and sees around a completed level.
TEST_F(WordGame, ComboSunsLandOnTheSunCounter) {
    game->Play(1);
    game->Game().OnWordSelected("how");
    game->Game().OnWordSelected("who");  // the second word in a row flies one sun
    game->Pass(1.5);
    auto* suns = Glyphweave::SunController::Instance();
    ASSERT_NE(suns, nullptr);
    // The place the flying suns aim for; an icon that has landed should rest on it.
    const base::Vec2 counter = suns->animateTo->Position();
    const engine::Object& container = suns->animationContainer->GetObject();
    int landed = 0;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        const engine::Object* icon = container.Child(i);
        // The container also holds the template and may hold other children. An icon counts when
        // it is not the template but has the template's name within its own, as a copy named after
        // it would.
        if (icon == &suns->sunTemplate->GetObject() || icon->Name().find(suns->sunTemplate->GetObject().Name()) == std::string::npos) continue;
        const base::Vec2 at = icon->Rect()->Position();
        EXPECT_NEAR(at.x, counter.x, 3) << icon->Name();
        EXPECT_NEAR(at.y, counter.y, 3) << icon->Name();
        ++landed;
    }
    // Without this check a container with no flown sun would pass, since the loop would compare
    // nothing.
    EXPECT_GE(landed, 1);
}

TEST_F(WordGame, TheSunshineCountOfTheLevelPopupReadsAgainstTheGoalItCameFromAndHasNoGoalPastTheLast) {
    auto* road = Vexmoor::ServiceLocator::Get<Vexmoor::Bonus::TrophyRoadRewardsManager>();
    ASSERT_NE(road, nullptr);
    // The step that follows a total of 0 suns is the first goal. It must be above 1 so that one
    // sun less is still a positive balance.
    const std::int32_t goal = road->getNextStepRewards(0).StepId;
    ASSERT_GT(goal, 1);
    // One sun short of the first goal, a series of three words or more passes it, and the count reads
    // against that goal; far beyond the month's last goal there is none to count toward.
    for (const std::int32_t sunsBefore : {goal - 1, 100000}) {
        // Both turns use the same data folder, so the second one replays a level completed in the
        // first; the sun balance is set afresh once the level has started.
        Restart();
        game->Play(50);
        ASSERT_GE(game->Words().size(), 3U);
        game->Wallet().SetCurrencyBalance(CURRENCY::Sun, sunsBefore, Vexmoor::REASON::Cheat, "", Vexmoor::PLACE::Game);
        game->SolveAllBut(0);
        game->Pass(1);
        auto* popup = game->Popups().GetCurrentPopup<Glyphweave::LevelCompletePopup>();
        ASSERT_NE(popup, nullptr);
        const std::int32_t suns = game->Wallet().GetCurrency(CURRENCY::Sun);
        // More than one sun has to be gained. Starting from goal - 1, that puts the total past the
        // goal, so the text is tested in the case where the goal has just been passed.
        ASSERT_GT(suns, sunsBefore + 1) << "the series paid suns";
        // With a goal of 10 and 12 suns after the level the text would be Sunshine 12 / 10; from
        // 100000 the total stands alone with no goal behind it.
        const std::string reads = sunsBefore < goal ? fmt::format("Sunshine {} / {}", suns, goal) : fmt::format("Sunshine {}", suns);
        EXPECT_EQ(popup->sunshineProgressRewardText->GetText(), reads);
    }
}

TEST_F(WordGame, TheCountersEndOnTheBalancesWhateverPaysWhileCoinsFly) {
    // Coin tiles fly their coins after a level's last word while the level's popup pays its reward.
    for (std::int32_t number = 1; number <= 12; ++number) {
        SCOPED_TRACE(number);
        game->Play(number);
        game->SolveAllBut(0);
        // Long enough for the popup to open and start paying, and short enough that it is closed
        // while coins may still be on their way.
        game->Pass(0.6);
        game->Popups().CloseAllPopups();
        // The counters may lag behind the wallet while icons fly, so they are compared after the
        // flights have had time to end.
        game->Pass(3);
        EXPECT_EQ(Glyphweave::CoinController::Instance()->coinsText->GetText(), std::to_string(game->Coins()));
        EXPECT_EQ(Glyphweave::SunController::Instance()->sunText->GetText(),
                  std::to_string(game->Wallet().GetCurrency(CURRENCY::Sun)));
    }
}

TEST_F(WordGame, AReplayedLevelsPopupHidesItsRewardBarWithItsCoin) {
    // The order matters: the first turn completes level 1 for the first time, and that is what
    // makes the second turn a replay.
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        game->Play(1);
        game->SolveAllBut(0);
        game->Pass(1);
        auto* popup = game->Popups().GetCurrentPopup<Glyphweave::LevelCompletePopup>();
        ASSERT_NE(popup, nullptr);
        // Bar and coin are checked together, so a bar left standing without its prize would fail.
        EXPECT_EQ(popup->levelProgressSlider->GetObject().ActiveInHierarchy(), !replay);
        EXPECT_EQ(popup->levelCoinPrizeIcon->GetObject().ActiveInHierarchy(), !replay);
        game->Popups().CloseAllPopups();
        game->Pass(1);
    }
}

TEST_F(WordGame, BackFromTheLevelPopupNamesTheNextLevelOnThePlayButton) {
    game->Play(1);
    game->SolveAllBut(0);
    game->Pass(1);
    ASSERT_TRUE(game->PopupShowing(Vexmoor::POPUP::LevelCompleted));
    game->Press("Panel/Back");
    game->Pass(1);
    // A fatal check, since the button's text is meaningful here once the player is back on the
    // main screen.
    ASSERT_EQ(Vexmoor::Words::ScreenManager::Instance()->CurrentScreenId(), "main");
    // Level 1 has just been completed, so the button must already offer 1 + 1 = 2 without a
    // restart.
    EXPECT_EQ(Glyphweave::UIController::Instance()->playButtonText->GetText(), "Play level 2");
}

}  // namespace
