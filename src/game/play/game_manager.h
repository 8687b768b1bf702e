#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <set>
#include <vector>

#include "engine/core/routine.h"
#include "framework/audio/sound_service.h"
#include "framework/constants/constants.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "game/kit/singleton.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_data.h"
#include "game/levels/word_set.h"

namespace Glyphweave {

class WordBoard;
class WordBoardGrid;
class WordBoardList;
class LetterWheel;
class SelectedLetters;
class ExtraWords;
class ComboWords;
class GameProgressService;
class LoadExtraWordsWorker;

/// The three hints a player can buy: a random letter, several random letters, a letter of their choice.
enum class HintKind : std::uint8_t { Random, Multi, Target };

/// The centre of the word game: owns the level catalogue, starts levels, judges every word the
/// player spells, fills the crossword, sells hints, completes levels with their first-time rewards
/// and walks on to the next level.
class GameManager : public Vexmoor::Words::SingletonComponent<GameManager> {
public:
    engine::Ref<WordBoardGrid> wordBoardGrid;
    engine::Ref<WordBoardList> wordBoardList;
    engine::Ref<LetterWheel> letterWheel;
    engine::Ref<SelectedLetters> selectedLetters;
    engine::Ref<ExtraWords> extraWords;
    engine::Ref<ComboWords> comboWords;
    /// Asset address of the extra-word dictionary, one word a line.
    std::string wordFile;
    /// Where the authored catalogue lives ("levels/catalogue.json"), read at creation when the
    /// scene gives no packs of its own.
    std::string catalogueFile;
    /// The authored packs; the catalogue takes them over at creation.
    std::vector<PackInfo> packInfos;

    void OnCreated() override;
    void OnFrame() override;

    // The catalogue.
    std::int32_t GetGameLevelsCount() const;
    std::shared_ptr<LevelData> GetLevelData(std::int32_t gameLevelNumber);
    std::shared_ptr<LevelData> GetLevelData(std::int32_t packIndex, std::int32_t categoryIndex,
                                            std::int32_t levelIndex);
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& pack, CategoryInfo*& category,
                      std::int32_t& levelIndex);
    bool IsLastLevel(const LevelData& level) const;
    bool FindInfos(const std::string& levelId, PackInfo*& pack, CategoryInfo*& category,
                   std::shared_ptr<LevelData>& level);
    std::int32_t FindLastCompletedLevelNumber(const std::set<std::string>& levelIds);
    bool IsLevelLocked(const LevelData& level) const;
    bool IsLevelCompleted(const LevelData& level) const;
    bool IsCategoryLocked(const CategoryInfo& category) const;
    bool IsCategoryCompleted(const CategoryInfo& category) const;
    bool IsPackLocked(const PackInfo& pack) const;
    bool IsPackCompleted(const PackInfo& pack) const;
    bool IsLastLevelInGameCompleted() const;
    std::vector<PackInfo>& PackInfos() { return catalogue.PackInfos(); }
    const std::vector<PackInfo>& PackInfos() const { return catalogue.PackInfos(); }

    // Play. A level whose file can't be played does not start: the player is told, and offered
    // the level after it. The result says whether the level started.
    bool StartLevel(std::int32_t gameLevelNumber);
    bool StartLevel(PackInfo& pack, CategoryInfo& category, std::shared_ptr<LevelData> level);
    bool StartLevel(PackInfo& pack, CategoryInfo& category, std::int32_t levelIndex);
    void PlayNextLevel();
    void ExitLevel();
    void AddCoins(std::int32_t coins, Vexmoor::REASON reason, const std::string& itemID);
    void RemoveCoins(std::int32_t coins, Vexmoor::REASON reason, const std::string& itemID);
    void CheatOpenAllLevels();
    /// None before the first level starts.
    ActiveLevel* CurrentActiveLevel() { return currentActiveLevel ? &*currentActiveLevel : nullptr; }
    /// Whether the extra-word dictionary has finished loading.
    bool IsDictionaryLoaded() const { return allWords != nullptr; }

    // Hints.
    void ShowHint();
    void ShowMultiHint();
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    void OnWordGridCellClicked(std::int32_t row, std::int32_t col);
    bool PlayerSelectingHint() const { return playerSelectingHint; }

    /// The found-word road, as the wheel reports a released word.
    void OnWordSelected(const std::string& word);
    void OnSelectedLettersUpdated(const std::string& letters);

    static void Describe(engine::TypeBuilder<GameManager>& b);

private:
    void CreateCategoryLevelDatas();
    /// Hands the level map the catalogue's answers.
    void ConnectLevelMap();
    void StartLoadingDictionary();
    void StartLevel(ActiveLevel level);
    void TellLevelCannotStart(const LevelData& level);
    /// Starts the level after that one and brings the board on screen; home after the last.
    void PlayLevelAfter(std::int32_t gameLevelNumber);
    WordBoard* Board();

    bool IsFound(const std::string& word) const;
    void FoundWord(const WordData& word);
    void FoundExtraWord(const std::string& word);
    void PlaceWordOnCharacterGrid(const WordData& word);
    void PlaceLetterOnCharacterGrid(const WordData& word, std::int32_t letterIndex);
    std::vector<const WordData*> CheckForFoundWords(const WordData& word);
    bool CheckIsFoundWord(const WordData& word);
    void ShowWordOnBoard(const WordData& word);
    void ShowWordsOnBoard(const std::vector<const WordData*>& words);
    bool IsBoardComplete() const;
    void CheckForLastWord();
    void CompleteLevel();
    static std::int32_t CalculateGamePointsAwardedForLevel(const LevelData& level);
    engine::Routine ShowLevelCompletePopup(std::vector<std::any> data);
    void PlayWordFoundSound();

    bool CanAfford(HintKind kind);
    void ShowNotEnoughCoins();
    /// False when the wallet refuses: then nothing may be revealed.
    bool PayFor(HintKind kind);
    std::int32_t GetHintIndex(const WordData& word);
    void ShowLetterForHint(const WordData& word, std::int32_t letterIndex);
    void ShowMultiHintForGrid(std::int32_t count);
    void ShowMultiHintForList(std::int32_t count);
    void ShowLetterForTargetHint(const WordData& word, std::int32_t letterIndex);
    std::vector<bool>* HintFlags(const WordData& word);
    char32_t CellAt(std::int32_t row, std::int32_t col) const;

    engine::Ref<Vexmoor::Analytics::IAnalyticsManager> analytics;
    engine::Ref<Vexmoor::Currency::ICurrencyManager> currencyManager;
    engine::Ref<Vexmoor::Saves::ISaveService> saveService;
    engine::Ref<Vexmoor::Audio::ISoundService> soundService;
    engine::Ref<GameProgressService> gameProgressService;

    LevelCatalogue catalogue;
    std::shared_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;
    std::unique_ptr<WordSet> allWords;
    std::optional<ActiveLevel> currentActiveLevel;
    bool playerSelectingHint = false;
    /// A level completes once, even if a hint and the last word land in the same half second.
    bool levelCompleted = false;
    std::int32_t lastPlayedComboWord = 0;
};

}  // namespace Glyphweave
