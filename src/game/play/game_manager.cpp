/*
 * Runs play: it starts levels, judges the words the wheel delivers, records finds and completes
 * levels. The shared state is `currentActiveLevel`, which pairs a level's data with its save data.
 * A word goes from OnWordSelected to FoundWord or FoundExtraWord, and the last missing level word
 * leads on to CompleteLevel, which updates progress, pays rewards and starts the popup routine.
 * The found-word helpers use `currentActiveLevel` without a check, so they may run only while a
 * level is active. Extra words are judged by a dictionary that a worker loads and OnFrame
 * collects.
 */
#include "game/play/game_manager.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "framework/services/service_locator.h"
#include "game/board/word_board.h"
#include "game/board/word_board_grid.h"
#include "game/board/word_board_list.h"
#include "game/combo/combo_words.h"
#include "game/combo/extra_words.h"
#include "game/hints/game_balance.h"
#include "game/hud/ui_controller.h"
#include "game/levels/load_extra_words_worker.h"
#include "game/map/map_game.h"
#include "game/progress/game_progress_service.h"
#include "game/progress/level_save_data.h"
#include "game/screens/screen_manager.h"
#include "game/wheel/letter_wheel.h"
#include "game/wheel/selected_letters.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popups_manager.h"

namespace Glyphweave {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::REASON;

void GameManager::Describe(engine::TypeBuilder<GameManager>& b) {
    b.Field("wordBoardGrid", &GameManager::wordBoardGrid);
    b.Field("wordBoardList", &GameManager::wordBoardList);
    b.Field("letterWheel", &GameManager::letterWheel);
    b.Field("selectedLetters", &GameManager::selectedLetters);
    b.Field("extraWords", &GameManager::extraWords);
    b.Field("comboWords", &GameManager::comboWords);
    b.Field("wordFile", &GameManager::wordFile);
    b.Field("catalogueFile", &GameManager::catalogueFile);
    b.Field("packInfos", &GameManager::packInfos);
    b.Action<&GameManager::ShowHint>("ShowHint");
    b.Action<&GameManager::ShowMultiHint>("ShowMultiHint");
    b.Action<&GameManager::TogglePlayerSelectingHint>("TogglePlayerSelectingHint");
    b.Action<&GameManager::EndPlayerSelectingHint>("EndPlayerSelectingHint");
    b.Action<&GameManager::PlayNextLevel>("PlayNextLevel");
    b.Action<&GameManager::ExitLevel>("ExitLevel");
    b.Inject("IAnalyticsManager", &GameManager::analytics);
    b.Inject("ICurrencyManager", &GameManager::currencyManager);
    b.Inject("ISaveService", &GameManager::saveService);
    b.Inject("ISoundService", &GameManager::soundService);
    b.Inject("GameProgressService", &GameManager::gameProgressService);
}

// ---- life cycle -----------------------------------------------------------------------------

void GameManager::OnCreated() {
    SetInstance();
    Vexmoor::ServiceLocator::ResolveServicesInComponent(*this);
    // Both boards get the same callback, so a tap is handled alike whichever board the level type
    // picks.
    auto onCellClicked = [this](std::int32_t row, std::int32_t col) { OnWordGridCellClicked(row, col); };
    if (WordBoardGrid* grid = wordBoardGrid.Get()) {
        grid->Initialize();
        grid->OnWordBoardCellClicked = onCellClicked;
    }
    if (WordBoardList* list = wordBoardList.Get()) {
        list->Initialize();
        list->OnWordBoardCellClicked = onCellClicked;
    }
    if (LetterWheel* wheel = letterWheel.Get()) {
        wheel->Initialize();
        wheel->OnWordSelected.Subscribe(this, [this](const std::string& word) { OnWordSelected(word); });
        wheel->OnSelectedLettersUpdated.Subscribe(this, [this](const std::string& letters) { OnSelectedLettersUpdated(letters); });
    }
    if (ComboWords* combo = comboWords.Get()) combo->Initialize();
    // The back key ends target-hint mode before it leaves the level.
    Vexmoor::Words::ScreenManager::OnBackKeyPressed().Subscribe(this, [this](bool& taken) {
        // A press that another subscriber has taken is left alone; setting `taken` claims it for
        // this one.
        if (taken || !playerSelectingHint) return;
        EndPlayerSelectingHint();
        taken = true;
    });
    CreateCategoryLevelDatas();
    ConnectLevelMap();
    StartLoadingDictionary();
}

void GameManager::ConnectLevelMap() {
    // The answers outlive this manager in the running application: once it is gone they are none.
    MapGame& map = MapGame::Current();
    // Each lambda copies this Ref and tests it on every call, where a captured `this` would
    // dangle.
    const engine::Ref<GameManager> self(this);
    map.GetGameLevelsCount = [self] { return self ? self->GetGameLevelsCount() : 0; };
    map.GetLevelData = [self](std::int32_t number) { return self ? self->GetLevelData(number) : nullptr; };
    map.StartLevel = [self](std::int32_t number) {
        GameManager* game = self.Get();
        return game != nullptr && game->StartLevel(number);
    };
    map.IsCategoryLocked = [self](const CategoryInfo& category) { return self && self->IsCategoryLocked(category); };
    map.IsCategoryCompleted = [self](const CategoryInfo& category) {
        return self && self->IsCategoryCompleted(category);
    };
}

void GameManager::OnFrame() {
    // The word set is the worker's until it has stopped, so it is moved out only then. Dropping
    // the worker makes later frames return here at once.
    if (!loadExtraWordsWorker || !loadExtraWordsWorker->Stopped()) return;
    allWords = std::make_unique<LoadExtraWordsWorker::WordSet>(std::move(loadExtraWordsWorker->allWords));
    loadExtraWordsWorker.reset();
}

void GameManager::StartLoadingDictionary() {
    // An unset file name ends quietly, while a file that can't be read logs an error; either way
    // no worker starts.
    if (wordFile.empty()) return;
    std::optional<std::string> text = engine::Assets::Current().ReadFile(wordFile);
    if (!text) {
        base::Log::Error("GameManager: the word list {} could not be read; every word off the board counts as wrong",
                         wordFile);
        return;
    }
    loadExtraWordsWorker = LoadExtraWordsWorker::Start(std::move(*text));
}

// ---- starting levels ------------------------------------------------------------------------

WordBoard* GameManager::Board() {
    // The result is null without an active level and also when the matching board is not set, so
    // callers test it before drawing.
    if (!currentActiveLevel) return nullptr;
    if (currentActiveLevel->levelData->LevelType() == LevelData::Type::List) return wordBoardList.Get();
    return wordBoardGrid.Get();
}

bool GameManager::StartLevel(PackInfo& pack, CategoryInfo& category, std::int32_t levelIndex) {
    return StartLevel(pack, category, catalogue.Level(category, levelIndex));
}

// All that can refuse the start is checked before `currentActiveLevel` changes, so a false result
// leaves the level in play as it was. Only an unplayable level brings up the message popup; a
// missing record or progress service just returns false.
bool GameManager::StartLevel(PackInfo& pack, CategoryInfo& category, std::shared_ptr<LevelData> level) {
    if (!level) return false;
    if (!level->IsPlayable()) {
        // The file's fault was logged once, when it was read; each try only tells the player.
        base::Log::Info("GameManager: level {} can't start: {}", level->GameLevelNumber, level->Error());
        TellLevelCannotStart(*level);
        return false;
    }
    GameProgressService* progress = gameProgressService.Get();
    if (progress == nullptr) {
        base::Log::Error("GameManager: no progress service; level {} can't start", level->GameLevelNumber);
        return false;
    }
    // Save data from an earlier try is reused, so found words and the extra-word count carry on.
    // CompleteLevel removes it, and the next start then gets a new record.
    std::shared_ptr<LevelSaveData> save = progress->GetOrCreateLevelSaveData(*level);
    StartLevel(ActiveLevel{&pack, &category, std::move(level), std::move(save)});
    return true;
}

void GameManager::TellLevelCannotStart(const LevelData& level) {
    auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>(true);
    if (popups == nullptr) return;
    // The popup's callback can run after this function has returned, so it keeps a Ref it can test
    // and a copy of the number, not `this` or the level reference.
    const engine::Ref<GameManager> self = this;
    const std::int32_t number = level.GameLevelNumber;
    popups->ShowPopupAsync<Vexmoor::UI::MessagePopup>(
        Vexmoor::POPUP::Message, Vexmoor::UI::PopupShow::STACK, [self, number](Vexmoor::UI::MessagePopup& popup) {
            popup.Init("levelUnplayableTitle", "levelUnplayableDesc", [self, number] {
                if (GameManager* game = self.Get()) game->PlayLevelAfter(number);
            });
        });
}

// Moves on from a level that can't start. If the one after it is unplayable too, StartLevel shows
// the message again and its callback returns here with the higher number: with levels 5 and 6
// unplayable, the popup for 5 leads to the popup for 6, and that one to level 7. An unknown
// number, or no next level, ends at the home screen.
void GameManager::PlayLevelAfter(std::int32_t gameLevelNumber) {
    const auto place = catalogue.FindLevel(gameLevelNumber);
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    std::int32_t index = 0;
    auto* screens = Vexmoor::Words::ScreenManager::Instance();
    // This ActiveLevel only marks a place for the search; it has no save data and never becomes
    // `currentActiveLevel`.
    if (!place || !GetNextLevel(ActiveLevel{place->pack, place->category, place->level, nullptr}, pack, category, index)) {
        if (screens != nullptr) screens->Home();
        return;
    }
    if (!StartLevel(*pack, *category, index)) return;
    // The refused start may have come from the map or from PlayNextLevel, so the game screen may
    // or may not be in front already.
    if (screens != nullptr && screens->CurrentScreenId() != Vexmoor::ToString(Vexmoor::SCREEN::game)) {
        screens->Show(Vexmoor::SCREEN::game);
    }
}

// Takes a level that has passed the checks above; its level data and save data must both be set,
// as they are dereferenced here. `currentActiveLevel` is replaced first because Board() and the
// word handlers read it, and `levelCompleted` is cleared so that CompleteLevel can run once for
// the new level.
void GameManager::StartLevel(ActiveLevel level) {
    currentActiveLevel = std::move(level);
    levelCompleted = false;
    ActiveLevel& active = *currentActiveLevel;
    const bool list = active.levelData->LevelType() == LevelData::Type::List;
    // The cast gives the conditional one type, since the two board classes meet only in their
    // base.
    WordBoard* shown = list ? static_cast<WordBoard*>(wordBoardList.Get()) : wordBoardGrid.Get();
    WordBoard* other = list ? static_cast<WordBoard*>(wordBoardGrid.Get()) : wordBoardList.Get();
    if (shown != nullptr) shown->Setup(active);
    // The board not in use is emptied, or the words of an earlier level of the other type would
    // stay on it.
    if (other != nullptr) other->Clear();
    // The count comes from the save data, so a resumed level shows the extra words found before.
    if (ExtraWords* extra = extraWords.Get()) extra->SetNumExtraWordsFound(active.levelSaveData->extraWords);
    if (LetterWheel* wheel = letterWheel.Get()) wheel->Setup(active);
    if (ComboWords* combo = comboWords.Get()) combo->ResetCombo();
    if (UIController* ui = UIController::Instance()) ui->OnNewLevelStarted();
    if (auto* a = analytics.Get()) a->LevelStarted(active.levelData->GameLevelNumber, "");
}

void GameManager::PlayNextLevel() {
    // A completed level stays active until another starts, so its place still tells which level
    // follows.
    if (!currentActiveLevel) return;
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    std::int32_t index = 0;
    if (GetNextLevel(*currentActiveLevel, pack, category, index)) {
        // For an unplayable level, StartLevel has already asked for the message popup, whose
        // callback goes on through PlayLevelAfter.
        if (!StartLevel(*pack, *category, index)) return;
        // A back press in the moment before the level-complete popup leaves another screen in front.
        auto* screens = Vexmoor::Words::ScreenManager::Instance();
        if (screens != nullptr && screens->CurrentScreenId() != Vexmoor::ToString(Vexmoor::SCREEN::game)) {
            screens->Show(Vexmoor::SCREEN::game);
        }
        return;
    }
    if (auto* screens = Vexmoor::Words::ScreenManager::Instance()) screens->Home();
    if (UIController* ui = UIController::Instance()) ui->UpdateUI();
}

void GameManager::ExitLevel() {
    if (auto* screens = Vexmoor::Words::ScreenManager::Instance()) screens->Back();
}

// The wallet changes before the save is requested, so the save covers the new balance.
void GameManager::AddCoins(std::int32_t coins, REASON reason, const std::string& itemID) {
    if (auto* wallet = currencyManager.Get()) wallet->AddCurrency(CURRENCY::Coins, coins, reason, itemID, PLACE::Game);
    if (auto* saves = saveService.Get()) saves->Save(false);
}

void GameManager::RemoveCoins(std::int32_t coins, REASON reason, const std::string& itemID) {
    if (auto* wallet = currencyManager.Get()) wallet->RemoveCurrency(CURRENCY::Coins, coins, reason, itemID, PLACE::Game);
    if (auto* saves = saveService.Get()) saves->Save(false);
}

// The map's lock compares with the last completed number, so raising it to the level count opens
// the whole map. Completing a level afterwards counts as a replay and earns no points or coins.
void GameManager::CheatOpenAllLevels() {
    if (GameProgressService* progress = gameProgressService.Get()) {
        progress->SetLastCompletedLevelNumber(GetGameLevelsCount());
    }
    if (auto* saves = saveService.Get()) saves->Save(false);
}

// ---- the found-word road --------------------------------------------------------------------

void GameManager::OnSelectedLettersUpdated(const std::string& letters) {
    if (SelectedLetters* shown = selectedLetters.Get()) shown->SetSelectedLetters(letters);
}

bool GameManager::IsFound(const std::string& word) const {
    // Level words are stored as their file spells them and extra words as spelled: the same word
    // in another letter case is a repeat, not a new find.
    return currentActiveLevel->levelSaveData->HasFoundWord(word);
}

// Sorts a word into too short, repeat, extra, wrong or level word. The repeat test comes before
// either kind of find because FoundWord and FoundExtraWord append to `foundWords` without looking
// for duplicates. A new find raises the combo, a repeat or a wrong word resets it, and a word that
// is too short leaves it alone.
void GameManager::OnWordSelected(const std::string& word) {
    SelectedLetters* shown = selectedLetters.Get();
    // Length counts code points, not bytes, so a single accented letter is still one letter and
    // too short.
    if (!currentActiveLevel || base::CodePointCount(word) < 2) {
        if (shown != nullptr) shown->SetAlreadyFound();
        return;
    }
    LevelData& level = *currentActiveLevel->levelData;
    // Looked up before the repeat test, since a repeat needs it to choose between shaking the
    // board word and the extra-word container.
    const WordData* levelWord = level.GetLevelWordData(word);
    if (IsFound(word)) {
        if (shown != nullptr) shown->SetAlreadyFound();
        if (ComboWords* combo = comboWords.Get()) combo->ResetCombo();
        if (levelWord != nullptr) {
            if (WordBoard* board = Board()) board->ShakeWord(*levelWord);
        } else if (ExtraWords* extra = extraWords.Get()) {
            extra->ShakeContainer();
        }
        if (auto* sounds = soundService.Get()) sounds->Play("word-already-found");
        return;
    }
    if (levelWord == nullptr) {
        // Until the dictionary has loaded, `allWords` is null and an extra word falls through to
        // the wrong-word path.
        if (allWords && LoadExtraWordsWorker::Contains(*allWords, word)) {
            if (ComboWords* combo = comboWords.Get()) combo->IncrementCombo();
            FoundExtraWord(word);
            if (shown != nullptr) shown->SetExtraWord(extraWords ? extraWords->RectT() : nullptr);
            if (auto* sounds = soundService.Get()) sounds->Play("word_extra");
            return;
        }
        if (shown != nullptr) shown->SetWrong();
        if (ComboWords* combo = comboWords.Get()) combo->ResetCombo();
        if (auto* sounds = soundService.Get()) sounds->Play("word-invalid");
        return;
    }
    if (ComboWords* combo = comboWords.Get()) combo->IncrementCombo();
    FoundWord(*levelWord);
    if (shown != nullptr) shown->SetCorrect();
    PlayWordFoundSound();
}

// Draws until the number differs from the last one, so the same sound never plays twice in a row.
// The range must hold at least two numbers, or the loop would not end.
void GameManager::PlayWordFoundSound() {
    std::int32_t n = engine::Random::Range(1, 5);
    while (n == lastPlayedComboWord) n = engine::Random::Range(1, 5);
    lastPlayedComboWord = n;
    if (auto* sounds = soundService.Get()) sounds->Play("word_extra_" + std::to_string(n));
}

// Keeps two records: the word itself, by which IsFound later knows a repeat, and the count, which
// CompleteLevel turns into coins.
void GameManager::FoundExtraWord(const std::string& word) {
    LevelSaveData& save = *currentActiveLevel->levelSaveData;
    save.extraWords += 1;
    save.foundWords.push_back(word);
    if (ExtraWords* extra = extraWords.Get()) extra->SetNumExtraWordsFound(save.extraWords);
}

void GameManager::FoundWord(const WordData& word) {
    // Recorded first, because the completion and last-word checks below look words up in this
    // list.
    currentActiveLevel->levelSaveData->foundWords.push_back(word.Word);
    if (currentActiveLevel->levelData->LevelType() == LevelData::Type::Grid) {
        // The letters must be on the grid before the crossing words are checked, since that check
        // reads the grid.
        PlaceWordOnCharacterGrid(word);
        ShowWordsOnBoard(CheckForFoundWords(word));
    }
    ShowWordOnBoard(word);
    // CompleteLevel requests its own save, so the plain save is for a board with words still
    // missing.
    if (IsBoardComplete()) {
        CompleteLevel();
    } else if (auto* saves = saveService.Get()) {
        saves->Save(false);
    }
    // After a completed board no word is missing, and this does nothing.
    CheckForLastWord();
}

// Answers 0 for a cell outside the grid. The column is tested against its own row, so rows may
// differ in length.
char32_t GameManager::CellAt(std::int32_t row, std::int32_t col) const {
    const auto& grid = currentActiveLevel->levelSaveData->characterGrid;
    if (row < 0 || row >= static_cast<std::int32_t>(grid.size())) return 0;
    const auto& cells = grid[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<std::int32_t>(cells.size())) return 0;
    return cells[static_cast<std::size_t>(col)];
}

// Writes one letter into the saved grid and skips a cell outside it. The index counts letters, not
// bytes: in "née", index 2 is the last "e" although "é" takes two bytes in UTF-8.
void GameManager::PlaceLetterOnCharacterGrid(const WordData& word, std::int32_t letterIndex) {
    auto& grid = currentActiveLevel->levelSaveData->characterGrid;
    const std::int32_t row = word.RowOf(letterIndex);
    const std::int32_t col = word.ColOf(letterIndex);
    if (row < 0 || row >= static_cast<std::int32_t>(grid.size())) return;
    auto& cells = grid[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<std::int32_t>(cells.size())) return;
    const std::optional<char32_t> letter = base::CodePointAt(word.Word, static_cast<std::size_t>(letterIndex));
    if (letter) cells[static_cast<std::size_t>(col)] = *letter;
}

void GameManager::PlaceWordOnCharacterGrid(const WordData& word) {
    for (std::int32_t i = 0; i < word.Length(); ++i) PlaceLetterOnCharacterGrid(word, i);
}

// Finds crossing words that this word's letters have just finished. If CAT runs across and ACE
// runs down from its A, with C and E already showing, placing CAT fills the last hidden cell of
// ACE, and ACE is found without being spelled. The letters of the word must already be on the
// grid.
std::vector<const WordData*> GameManager::CheckForFoundWords(const WordData& word) {
    std::vector<const WordData*> completed;
    LevelData& level = *currentActiveLevel->levelData;
    for (std::int32_t i = 0; i < word.Length(); ++i) {
        const WordData* crossing = level.GetLevelWordData(!word.IsVerticalOnBoard, word.RowOf(i), word.ColOf(i));
        if (crossing == nullptr || IsFound(crossing->Word)) continue;
        if (CheckIsFoundWord(*crossing)) completed.push_back(crossing);
    }
    return completed;
}

// More than a test: when no cell is hidden, it also records the word as found. The caller must
// rule out words already found, or the list would hold them twice.
bool GameManager::CheckIsFoundWord(const WordData& word) {
    for (std::int32_t i = 0; i < word.Length(); ++i) {
        if (CellAt(word.RowOf(i), word.ColOf(i)) == LevelSaveData::kHiddenCell) return false;
    }
    currentActiveLevel->levelSaveData->foundWords.push_back(word.Word);
    return true;
}

void GameManager::ShowWordOnBoard(const WordData& word) {
    if (WordBoard* board = Board()) board->ShowWord(word);
}

void GameManager::ShowWordsOnBoard(const std::vector<const WordData*>& words) {
    for (const WordData* word : words) ShowWordOnBoard(*word);
}

// Counts level words by the found list, not by shown cells, so extra words play no part.
bool GameManager::IsBoardComplete() const {
    const auto& words = currentActiveLevel->levelData->Words();
    return std::all_of(words.begin(), words.end(), [this](const WordData& word) { return IsFound(word.Word); });
}

void GameManager::CheckForLastWord() {
    const WordData* remaining = nullptr;
    int count = 0;
    for (const WordData& word : currentActiveLevel->levelData->Words()) {
        if (IsFound(word.Word)) continue;
        remaining = &word;
        ++count;
    }
    // `remaining` is the missing word only when the count is exactly 1; with more, it is merely
    // the last one in the list.
    if (count != 1) return;
    if (WordBoard* board = Board()) board->AnimateLastWord(*remaining);
}

// ---- completing a level ---------------------------------------------------------------------

std::int32_t GameManager::CalculateGamePointsAwardedForLevel(const LevelData& level) {
    const auto letters = static_cast<std::int32_t>(base::CodePointCount(const_cast<LevelData&>(level).Letters()));
    // The square root is rounded to the nearest whole number: level 6 gives 2.45 and so 2, level 7
    // gives 2.65 and so 3. A level 10 with 6 letters gives 6 * 3 = 18 points.
    const auto root = static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(level.GameLevelNumber))));
    return letters * root;
}

void GameManager::CompleteLevel() {
    // A second call for the same start would pay and show the popup again; StartLevel clears the
    // flag.
    if (levelCompleted) return;
    levelCompleted = true;
    ActiveLevel& active = *currentActiveLevel;
    LevelData& level = *active.levelData;
    GameProgressService* progress = gameProgressService.Get();
    const std::int32_t number = level.GameLevelNumber;
    base::Log::Info("[GameController] Level {} complete", number);
    const std::int32_t previous = progress != nullptr ? progress->LastCompletedLevelNumber() : 0;
    // Must be judged on the number read before the update below, or a first completion would look
    // like a replay. With 11 completed, level 12 is new and level 4 is a replay.
    const bool replay = previous >= number;
    std::int32_t earnedSun = 0;
    if (progress != nullptr) {
        // The maximum keeps a replay from lowering progress: with 11 completed, finishing level 4
        // leaves 11.
        progress->SetLastCompletedLevelNumber(std::max(previous, number));
        // The active level shares ownership of its save data, so the extra-word count can still be
        // read further down.
        progress->RemoveLevelSaveData(level.Id());
        earnedSun = progress->EarnedSun;
        // Zeroed once taken, so the next level's popup does not report the same amount again.
        progress->EarnedSun = 0;
    }
    std::int32_t points = 0;
    std::int32_t coins = 0;
    std::int32_t coinsBefore = 0;
    std::int32_t coinsAfter = 0;
    // Points, extra-word coins and the step reward come only with a first completion; a replay
    // passes zeros to the popup.
    if (!replay) {
        points = CalculateGamePointsAwardedForLevel(level);
        if (progress != nullptr) progress->GamePoints += points;
        const std::int32_t extra = active.levelSaveData->extraWords;
        auto* wallet = currencyManager.Get();
        if (extra > 0 && wallet != nullptr) {
            // Three extra words at 2 coins each pay 6; without balance settings each word pays 1.
            coins = extra * (GameBalance::Instance() ? GameBalance::Instance()->CoinsBonusExtraWord : 1);
            // The balance is read on both sides of AddCoins, so the popup gets the wallet's own
            // figures before and after.
            coinsBefore = wallet->GetCurrency(CURRENCY::Coins);
            AddCoins(coins, REASON::Extrawords, "");
            coinsAfter = wallet->GetCurrency(CURRENCY::Coins);
        }
        if (auto* unlocker = Vexmoor::ServiceLocator::Get<Vexmoor::Skins::SkinsProgressUnlocker>(true)) {
            // The step is the level just reached, not the one finished: completing level 9 takes
            // the reward of step 10, the number under which the map node of level 10 looks up its
            // skin.
            unlocker->TakeStepReward(number + 1);
        }
    }
    // The values are told apart by position and exact type alone, so a change here must be matched
    // where the popup reads them. The active level is copied, so starting another level does not
    // alter the popup's data.
    std::vector<std::any> data{active, replay, earnedSun, coins, coinsBefore, coinsAfter, IsLastLevel(level)};
    StartRoutine(ShowLevelCompletePopup(std::move(data)));
    // Requested after progress, points and rewards have been updated, so this save covers them
    // all.
    if (auto* saves = saveService.Get()) saves->Save(false);
    if (auto* a = analytics.Get()) {
        auto* wallet = currencyManager.Get();
        // Without a wallet, each balance is reported as 0.
        auto balance = [wallet](CURRENCY currency) { return wallet != nullptr ? wallet->GetCurrency(currency) : 0; };
        const Vexmoor::Analytics::AnalyticsParameters parameters{
            {"coins", balance(CURRENCY::Coins)},        {"sun", balance(CURRENCY::Sun)},
            {"hint", balance(CURRENCY::Hint)},          {"hintTarget", balance(CURRENCY::HintTarget)},
            {"hintMulty", balance(CURRENCY::HintMulty)}};
        a->LevelCompleted(number, "", points, &parameters);
        a->LevelOpened(number + 1, "");
    }
}

// The data is taken by value so that the coroutine owns it across the wait; a reference would
// dangle once CompleteLevel has returned.
engine::Routine GameManager::ShowLevelCompletePopup(std::vector<std::any> data) {
    auto wait = engine::WaitSeconds{0.5};
    co_await wait;
    // Looked up after the wait, so no pointer to the popup service is held across it.
    if (auto* popups = Vexmoor::ServiceLocator::Get<Vexmoor::UI::IPopupsManager>()) {
        popups->ShowPopupAsync(Vexmoor::POPUP::LevelCompleted, Vexmoor::UI::PopupShow::STACK, std::move(data));
    }
}

}  // namespace Glyphweave
