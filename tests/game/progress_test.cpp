/*
 * Checks how progress and half-played levels are kept, saved and restored, and how records that
 * are damaged or no longer fit are replaced. ProgressApp starts the save service, a wallet and the
 * progress service. Tests of a restart make a first app, save, let time pass and quit, then hand
 * that app to a second one as `previous`. Coins tell whether a start counted as a new player's,
 * and either the real wallet's balance or a recording wallet's list of calls shows what was paid.
 * The level records are checked against small grid and list levels written out here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "framework/saves/json_writer.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_data.h"
#include "game/progress/game_progress_service.h"
#include "game/register_types.h"
#include "tests/economy/economy_app.h"

namespace Glyphweave {
namespace {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::REASON;

/// A wallet that remembers every balance set on it.
class RecordingWallet : public engine::Component, public Vexmoor::Currency::ICurrencyManager {
public:
    using Call = std::tuple<CURRENCY, std::int32_t, REASON, PLACE>;
    std::vector<Call> sets;

    // The other members do nothing or return neutral values, so the recorded calls are the whole
    // effect that the progress service has on this wallet.
    void Load() override {}
    bool IsLoaded() const override { return true; }
    void AddCurrency(std::optional<CURRENCY>, std::int32_t, REASON, const std::string&, PLACE) override {}
    std::int32_t GetCurrency(std::optional<CURRENCY>) override { return 0; }
    bool RemoveCurrency(std::optional<CURRENCY>, std::int32_t, REASON, const std::string&, PLACE) override { return false; }
    void SetCurrencyBalance(std::optional<CURRENCY> currency, std::int32_t value, REASON reason, const std::string&,
                            PLACE placement) override {
        // Reads the optional without a test, so callers have to name a currency.
        sets.emplace_back(*currency, value, reason, placement);
    }
    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY>) override { return std::nullopt; }
    std::string GetCurrencyIconAddress(std::optional<CURRENCY>, bool) override { return ""; }
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY>, bool) override { return nullptr; }
    void AddBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&, Observer) override {}
    void RemoveBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&) override {}
};

// Level starts at 1 and not at 0, so a level balance written from the progress can be told from
// the default.
const char* kWallet = R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1}, {"UniqueID": "Coins", "DefaultValue": 0},
    {"UniqueID": "Hint", "DefaultValue": 0}, {"UniqueID": "Sun", "DefaultValue": 0}]})";

struct ProgressAppOptions {
    // The earlier app whose saved data the new one starts from. Null means a first start.
    const struct ProgressApp* previous = nullptr;
    bool recordingWallet = false;
    std::optional<std::int32_t> coinsToStart = 300;  // none: no balance component at all
};

/// The save service and a wallet, then the game's balance and the progress service, as start-up
/// makes them.
struct ProgressApp : Vexmoor::Testing::EconomyApp {
    RecordingWallet* recording = nullptr;
    GameProgressService* progress = nullptr;

    // The recording wallet and the balance component have to be in place before the progress
    // service starts, because it grants coins and sets the level balance while it loads.
    explicit ProgressApp(const ProgressAppOptions& options = {})
        : EconomyApp({{"CurrencyService", kWallet}}, options.previous) {
        Vexmoor::Words::RegisterWordGameTypes(t.app->Types());
        if (options.recordingWallet) {
            recording = engine::Object::Create("Recording wallet")->AddComponent<RecordingWallet>();
            // Binds over the real wallet, so the progress service started below finds this one.
            Vexmoor::ServiceLocator::Bind<Vexmoor::Currency::ICurrencyManager>(recording);
        }
        if (options.coinsToStart) {
            engine::Object::Create("Balance")->AddComponent<GameBalance>()->CoinsToStart = *options.coinsToStart;
        }
        progress = Start<GameProgressService>("Progress");
    }
};

// The words cross to form the rows C A T, O _ O and T _ _. CAT runs along row 0, COT down column 0
// and TO down column 2, and the cells marked _ belong to no word.
const char* kGridLevel = R"({"id": "grid-1", "type": 0, "letters": "TACO", "rowCount": 3, "colCount": 3, "words": [
    {"word": "CAT", "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": [1]},
    {"word": "COT", "vertical": true, "rowIndex": 0, "colIndex": 0},
    {"word": "TO", "vertical": true, "rowIndex": 0, "colIndex": 2}]})";
// A list level has no rows or columns, so its record has an empty grid.
const char* kListLevel = R"({"id": "list-1", "type": 1, "letters": "TAC", "words": [{"word": "CAT"}, {"word": "ACT"}]})";

/// The progress service's own warnings and errors; the other services warn of what the test leaves out.
std::vector<std::string> ProgressWarnings(const test::CapturedLog& log) {
    std::vector<std::string> lines;
    // Keeps the lines that name the service or its record, so a test can ask for an exact number
    // of them.
    for (auto& line : log.Lines(base::LogLevel::Warning)) {
        // A damaged record is told of by the save service, which names the record.
        if (line.find("GameProgressService") != std::string::npos || line.find("save_data_grid") != std::string::npos) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string Dump(const Vexmoor::Utils::JsonDictionary& record) {
    // Records are compared as text, so the order of the keys counts as well as the values.
    return Vexmoor::Utils::JSON::ConvertToJsonString(record, false);
}

TEST(LevelSaveData, AFreshRecordHidesEveryWordCellAndHasNotChanged) {
    LevelData column(R"({"id": "c", "type": 0, "rowCount": 3, "colCount": 4, "words": [
        {"word": "ONE", "vertical": true, "rowIndex": 0, "colIndex": 1}]})");
    const LevelSaveData grid(column);
    // A cell that a word covers starts as 32, a space, and one outside the words is 0. ONE runs
    // down column 1, so all three rows look the same.
    const std::vector<char32_t> row{0, 32, 0, 0};
    EXPECT_EQ(grid.characterGrid, (std::vector<std::vector<char32_t>>{row, row, row}));

    LevelData list(kListLevel);
    LevelSaveData record(list);
    // The hint lists come out sorted by word, ACT before CAT, although the level file names CAT
    // first.
    EXPECT_EQ(Dump(record.Save()),
              R"({"found_words":[],"hint_indices":[{"key":"ACT","value":[false,false,false]},)"
              R"({"key":"CAT","value":[false,false,false]}],"character_grid":[],"extra_words":0})");
    // Nothing has been played yet. A single revealed hint is enough to make the record count as
    // changed.
    EXPECT_FALSE(record.HasChanged());
    (*record.HintIndices("CAT"))[1] = true;
    EXPECT_TRUE(record.HasChanged());

    LevelSaveData found(list);
    // The spellings are mixed on purpose: the lookup must ignore case both in the stored words and
    // in the word asked for.
    found.foundWords = {"CAT", "Tac"};
    EXPECT_TRUE(found.HasChanged());
    for (const char* spelled : {"cat", "CAT", "Cat", "tac", "TAC"}) EXPECT_TRUE(found.HasFoundWord(spelled)) << spelled;
    EXPECT_FALSE(found.HasFoundWord("act"));
}

TEST(GameProgress, AFirstStartGivesTheStartingCoinsAndLeavesTheLevelBalance) {
    struct Case {
        std::optional<std::int32_t> coinsToStart;
        std::int32_t coins;
        int errors;
    };
    // With the balance component its 300 coins are given. Without one the service falls back to
    // 500 and logs one line about it.
    for (const Case& c : {Case{300, 300, 0}, Case{std::nullopt, 500, 1}}) {
        ProgressApp a({.recordingWallet = true, .coinsToStart = c.coinsToStart});
        ASSERT_TRUE(a.progress->IsLoaded());
        // The list must hold this one call and no other, which also proves that the Level balance
        // wasn't written on a first start.
        EXPECT_EQ(a.recording->sets, (std::vector<RecordingWallet::Call>{{CURRENCY::Coins, c.coins, REASON::Newuser, PLACE::Loading}}));
        EXPECT_EQ(a.progress->LastCompletedLevelNumber(), 0);
        EXPECT_EQ(ProgressWarnings(a.t.log).size(), static_cast<std::size_t>(c.errors));
        EXPECT_TRUE(a.t.log.Contains("GameProgressService: Load completed"));
    }
}

TEST(GameProgress, ASavedRecordSetsTheLevelBalanceOnlyWhenALevelWasCompleted) {
    for (const std::int32_t last : {12, 0}) {
        // Kept alive on the heap until the second app is done, since that one is handed a pointer
        // to it.
        auto first = std::make_unique<ProgressApp>();
        first->progress->SetLastCompletedLevelNumber(last);
        first->progress->GamePoints = 9;
        first->saves->Save(false);
        // Time passes between asking for the save and quitting, so the save can finish before the
        // second app reads it.
        first->Pass(1);
        first->t.Quit();

        ProgressApp second({.previous = first.get(), .recordingWallet = true});
        std::vector<RecordingWallet::Call> expected;
        // For 12 the wallet gets one Level call with 12, and for 0 it gets none. No coins appear
        // in either case, because a saved record means that this isn't a first start.
        if (last > 0) expected.emplace_back(CURRENCY::Level, last, REASON::Project, PLACE::Progress);
        EXPECT_EQ(second.recording->sets, expected) << last;
        EXPECT_EQ(second.progress->LastCompletedLevelNumber(), last);
        EXPECT_EQ(second.progress->GamePoints, 9);
    }
}

TEST(GameProgress, ABrokenProgressRecordStartsFromTheFirstLevelAndKeepsTheCoins) {
    auto first = std::make_unique<ProgressApp>();
    first->progress->SetLastCompletedLevelNumber(5);
    // Spending 10 leaves 290, which can't be mistaken for the 300 of a new player.
    first->wallet->RemoveCurrency(CURRENCY::Coins, 10, REASON::Booster, "Hint", PLACE::Game);
    first->saves->Save(false);
    first->Pass(1);
    first->t.Quit();
    const std::string file = first->t.files.PersistentDataPath() + "/save.json";
    auto document = base::Json::Parse(*first->t.files.ReadFile(file));
    ASSERT_TRUE(document && document->Contains("save_data_grid"));
    // Swaps the record for an array where an object belongs. The document stays valid JSON, so the
    // damage is limited to this one record.
    document->Set("save_data_grid", base::Json::MakeArray());
    first->t.files.Put("data/save.json", document->Dump());

    ProgressApp second({.previous = first.get()});
    // The coins stay at 290: a record that can't be read must not pass for a first start and pay
    // the starting coins again.
    EXPECT_EQ(second.Balance(CURRENCY::Coins), 290);
    EXPECT_EQ(second.progress->LastCompletedLevelNumber(), 0);
    EXPECT_EQ(ProgressWarnings(second.t.log).size(), 1u);
}

// The player quits in mid-level with words, an extra word and hints, and starts again.
TEST(GameProgress, AQuitInMidLevelComesBackTheSameAndPaysNoCoinTwice) {
    auto first = std::make_unique<ProgressApp>();
    EXPECT_EQ(first->Balance(CURRENCY::Coins), 300);
    LevelData grid(kGridLevel), list(kListLevel), done(R"({"id": "done", "type": 1, "words": [{"word": "ON"}]})");
    // This record is made first and removed before the save, so the restart must bring back two
    // levels with grid-1 at the front.
    first->progress->GetOrCreateLevelSaveData(done);
    auto record = first->progress->GetOrCreateLevelSaveData(grid);
    EXPECT_EQ(first->progress->GetOrCreateLevelSaveData(grid), record) << "a started level keeps its record";
    // "tac" is stored in lower case to show that the spelling survives the save as it was written.
    record->foundWords = {"CAT", "tac"};
    record->extraWords = 1;
    record->characterGrid[0] = {U'C', U'A', U'T'};
    // COT runs down column 0, so its second letter lies in row 1, column 0. The cell and the hint
    // flag at index 1 set below describe the same letter.
    record->characterGrid[1][0] = U'O';  // a hint on the crossing word
    (*record->HintIndices("COT"))[1] = true;
    first->progress->GetOrCreateLevelSaveData(list)->foundWords = {"ACT"};
    first->progress->RemoveLevelSaveData("done");  // completed
    first->progress->SetLastCompletedLevelNumber(7);
    first->progress->GamePoints = 21;
    first->progress->EarnedSun = 4;
    first->wallet->RemoveCurrency(CURRENCY::Coins, 10, REASON::Booster, "Hint", PLACE::Game);  // the hint's price
    first->saves->Save(false);
    first->Pass(1);
    // Taken from the live service, to be compared with what the second app has read back from the
    // file.
    const std::string saved = Dump(first->progress->Save());
    first->t.Quit();

    ProgressApp second({.previous = first.get()});
    EXPECT_EQ(Dump(second.progress->Save()), saved);
    // 300 at the first start minus the 10 for the hint. A second grant would show as 300 or 590.
    EXPECT_EQ(second.Balance(CURRENCY::Coins), 290) << "the starting coins are not given again";
    EXPECT_EQ(second.Balance(CURRENCY::Level), 7);
    EXPECT_EQ(second.progress->EarnedSun, 4);
    EXPECT_EQ(second.progress->GamePoints, 21);
    ASSERT_EQ(second.progress->LevelSaveDatas().size(), 2u);
    EXPECT_EQ(second.progress->LevelSaveDatas()[0].first, "grid-1");
    EXPECT_EQ(second.progress->GetLevelSaveData("done"), nullptr);

    LevelData gridAgain(kGridLevel);
    // Must give back the restored record and not a fresh one, since the level, parsed anew from
    // the same text, still fits it.
    const auto restored = second.progress->GetOrCreateLevelSaveData(gridAgain);
    EXPECT_EQ(restored->foundWords, (std::vector<std::string>{"CAT", "tac"}));
    EXPECT_TRUE(restored->HasFoundWord("Tac"));
    EXPECT_EQ(restored->extraWords, 1);
    EXPECT_EQ(restored->characterGrid, record->characterGrid);
    EXPECT_EQ(*restored->HintIndices("COT"), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ProgressWarnings(second.t.log), std::vector<std::string>{});
    // Pins the start and the end of the text, and with them the version number and the order of
    // the keys.
    EXPECT_TRUE(saved.starts_with(R"({"version":2,"levels":[{"id":"grid-1","data":{"found_words":["CAT","tac"],)")) << saved;
    EXPECT_TRUE(saved.ends_with(R"("game_points":21,"earned_sun":4,"last_completed_level_number":7})")) << saved;
}

// A saved level whose file has changed since starts afresh; the rest of the progress stays.
TEST(GameProgress, ASavedLevelThatNoLongerFitsItsFileIsDroppedAndStartsAfresh) {
    // One flag per letter, so the lists have 3, 3 and 2 entries for CAT, COT and TO.
    const std::string hints = R"("hint_indices": [{"key": "CAT", "value": [false, false, false]},
        {"key": "COT", "value": [false, false, false]}, {"key": "TO", "value": [false, false]}])";
    // The cells are character codes: 67 is C, already shown, 32 is a covered cell still hidden and
    // 0 lies outside the words.
    const std::string grid = R"("character_grid": [[67, 32, 32], [32, 0, 32], [32, 0, 0]])";
    struct Case {
        std::string data;
        const char* why;  // null: the record fits
    };
    // The first case fits and each of the others breaks one rule. In the letter cases, 88 is X
    // where CAT has its C, and 65 is A in the middle cell, which no word covers. The hint cases
    // have too few words, a list of the wrong length, and DOG in place of COT.
    const Case cases[] = {
        {"{" + hints + ", " + grid + R"(, "found_words": ["TO"], "extra_words": 2})", nullptr},
        {"{" + hints + R"(, "character_grid": [[32, 32, 32], [32, 0, 32]]})", "grid of another size"},
        {"{" + hints + R"(, "character_grid": [[32, 32, 32, 0], [32, 0, 32, 0], [32, 0, 0, 0]]})", "grid of another size"},
        {"{" + hints + R"(, "character_grid": [3, [32, 0, 32], [32, 0, 0]]})", "grid of another size"},
        {"{" + hints + R"(, "character_grid": [[88, 32, 32], [32, 0, 32], [32, 0, 0]]})", "wrong letter"},
        {"{" + hints + R"(, "character_grid": [[32, 32, 32], [32, 65, 32], [32, 0, 0]]})", "letter off the words"},
        {"{" + hints + R"(, "character_grid": [[32, 32, 32], [32, -5, 32], [32, 0, 0]]})", "letter off the words"},
        {R"({"hint_indices": [{"key": "CAT", "value": [false, false, false]}], )" + grid + "}", "hints for 1 words"},
        {R"({"hint_indices": [{"key": "CAT", "value": [false, false, false]}, {"key": "COT", "value": [false]},
            {"key": "TO", "value": [false, false]}], )" + grid + "}", "another length"},
        {R"({"hint_indices": [{"key": "CAT", "value": [false, false, false]}, {"key": "DOG", "value": [false, false, false]},
            {"key": "TO", "value": [false, false]}], )" + grid + "}", "no hints for the word \"COT\""},
        {"{" + hints + ", " + grid + R"(, "extra_words": -1})", "negative"},
    };
    for (const Case& c : cases) {
        ProgressApp a;
        const auto data = base::Json::Parse(c.data);
        ASSERT_TRUE(data) << c.data;
        auto saved = std::make_shared<LevelSaveData>(*data);
        // A second record from the same data under another name, to show that dropping one level
        // leaves its neighbours alone. No level is started for it, so its misfit goes unnoticed.
        auto other = std::make_shared<LevelSaveData>(*data);
        a.progress->SetLevelSaveData("grid-1", saved);
        a.progress->SetLevelSaveData("other", other);
        a.progress->SetLastCompletedLevelNumber(3);
        LevelData level(kGridLevel);
        const auto started = a.progress->GetOrCreateLevelSaveData(level);
        // A record that fits must be handed back as the very same object and without a warning.
        if (c.why == nullptr) {
            EXPECT_EQ(started, saved);
            EXPECT_EQ(ProgressWarnings(a.t.log), std::vector<std::string>{});
            continue;
        }
        SCOPED_TRACE(c.why);
        EXPECT_NE(started, saved);
        // The replacement must equal a record made straight from the level, with nothing of the
        // misfit data carried over.
        EXPECT_EQ(Dump(started->Save()), Dump(LevelSaveData(level).Save()));
        EXPECT_EQ(a.progress->GetLevelSaveData("grid-1"), started);
        EXPECT_EQ(a.progress->LevelSaveDatas().front().first, "grid-1") << "the fresh record takes the old one's place";
        EXPECT_EQ(a.progress->GetLevelSaveData("other"), other);
        EXPECT_EQ(a.progress->LastCompletedLevelNumber(), 3);
        const auto lines = ProgressWarnings(a.t.log);
        // One line for one dropped record, and it has to give both the reason and the level's id.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines.back().find(c.why), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find("grid-1"), std::string::npos) << lines.back();
    }
}

TEST(GameProgress, ALevelWhoseFileIsBrokenGetsNoStateAndCannotStart) {
    ProgressApp a;
    // An entry that exists beforehand makes the size check below meaningful: it must stay the
    // single one, with nothing added for the two broken files.
    a.progress->SetLevelSaveData("kept", std::make_shared<LevelSaveData>(base::Json::MakeObject()));
    // The function stands in for reading the file. An empty optional means that there is no such
    // file, while the next level gets valid JSON that lacks its words.
    LevelData missing("levels/0002.json", [](const std::string&) { return std::optional<std::string>(); });
    LevelData malformed("levels/0003.json", [](const std::string&) { return std::optional<std::string>(R"({"id": "x", "type": 0})"); });
    EXPECT_EQ(a.progress->GetOrCreateLevelSaveData(missing), nullptr);
    EXPECT_EQ(a.progress->GetOrCreateLevelSaveData(malformed), nullptr);
    ASSERT_EQ(a.progress->LevelSaveDatas().size(), 1u);
    EXPECT_TRUE(a.t.log.Contains("Level file levels/0002.json is missing"));
    EXPECT_TRUE(a.t.log.Contains("Level file levels/0003.json has no words"));
}

TEST(GameProgress, AListLevelRecordWithAGridDoesNotFit) {
    LevelData list(kListLevel);
    LevelSaveData record(list);
    // Misfit gives nothing when the record fits the level and a reason when it doesn't.
    EXPECT_FALSE(record.Misfit(list));
    // A single hidden cell is enough, since a list level may have no grid at all.
    record.characterGrid = {{32}};
    EXPECT_EQ(record.Misfit(list), "a grid on a list level");
}

}  // namespace
}  // namespace Glyphweave
