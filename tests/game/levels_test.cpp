/*
 * Builds catalogues of packs, categories and level files and checks how levels are numbered,
 * found, locked, loaded and reported when broken. A catalogue takes its packs first and is then
 * given two functions, one that tells whether a file exists and one that reads it; numbering uses
 * the first, and a level's text is read when its contents are first asked for. Most tests count
 * the reads, because a long catalogue must not open its files at start-up. Further tests cover the
 * compact lists of file names, the parsing of a single level, and a catalogue built early on
 * another thread.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_catalogue_preloader.h"
#include "game/levels/level_data.h"
#include "game/progress/game_progress_service.h"
#include "tests/support/test_app.h"

namespace Glyphweave {
namespace {

/// Level files held in memory, counting how often each is read.
struct FakeLevelFiles {
    // Path to contents. A path that is not here counts as a missing file.
    std::map<std::string, std::string> texts;
    std::map<std::string, int> reads;

    // Both functions hold a pointer to this object, so it must stay in place for as long as a
    // catalogue made with them may load levels. Asking whether a file exists is not counted as a
    // read.
    LevelFiles Files() {
        return {[this](const std::string& path) { return texts.contains(path); },
                [this](const std::string& path) -> std::optional<std::string> {
                    // Counted before the lookup, so an attempt to read a missing file shows up
                    // too.
                    ++reads[path];
                    const auto found = texts.find(path);
                    if (found == texts.end()) return std::nullopt;
                    return found->second;
                }};
    }
    int TotalReads() const {
        int total = 0;
        for (const auto& [path, count] : reads) total += count;
        return total;
    }
};

// A level of type 1 needs no board, so an id and a few words make it playable. The id goes into
// the JSON unescaped.
std::string ListLevel(const std::string& id) {
    return R"({"id": ")" + id + R"(", "type": 1, "letters": "TAC", "words": [{"word": "CAT", "awardCoins": true}, {"word": "ACT", "awardCoins": false}]})";
}

/// Two packs: categories of 3 and 2 levels, then one of 4.
LevelCatalogue ThreeCategories(FakeLevelFiles& files) {
    std::vector<PackInfo> packs(2);
    int file = 0;
    // The file counter runs on from one category to the next, so file n holds the id "id" followed
    // by n, and n is also the level's number in the game. Other tests rely on this when they look
    // for "id7" and expect level 7.
    const auto category = [&](const std::string& name, int levels) {
        CategoryInfo info;
        info.displayName = name;
        for (int i = 0; i < levels; ++i) {
            const std::string path = "levels/" + std::to_string(++file) + ".json";
            files.texts[path] = ListLevel("id" + std::to_string(file));
            info.levelFiles.push_back(path);
        }
        return info;
    };
    // Calls inside braces run from left to right, so "A" gets files 1 to 3 and "B" files 4 and 5;
    // "C" then gets 6 to 9.
    packs[0].categoryInfos = {category("A", 3), category("B", 2)};
    packs[1].categoryInfos = {category("C", 4)};
    LevelCatalogue catalogue(std::move(packs));
    catalogue.CreateCategoryLevelDatas(files.Files());
    return catalogue;
}

// A catalogue's level files are kept as runs that count up; every name reads back as it was given.
TEST(FileNameList, EveryNameReadsBackAsGivenInOrder) {
    std::vector<std::string> fiftyThousand;
    for (int i = 1; i <= 50000; ++i) fiftyThousand.push_back(fmt::format("levels/{:04}.json", i));
    // Each list breaks a run of counting names in its own way: a gap after 3, more digits after
    // 9999 or 9, padding that changes from name to name, repeated names, an empty name, names with
    // no digits or nothing but digits, another folder or pack in between, and numbers of more than
    // nine digits. Two names with the same number but different padding must stay apart.
    const std::vector<std::vector<std::string>> cases = {
        {"levels/0001.json", "levels/0002.json", "levels/0003.json", "levels/0005.json", "levels/0006.json"},
        {"levels/9998.json", "levels/9999.json", "levels/10000.json", "levels/10001.json"},
        {"levels/8.json", "levels/9.json", "levels/10.json", "levels/11.json"},
        {"levels/0009.json", "levels/010.json", "levels/0011.json", "levels/0010.json"},
        {"levels/a.json", "levels/a.json", "b", "", "7", "8", "08", "9", "levels/a.json"},
        {"pack2/level1.json", "pack2/level2.json", "pack3/level3.json", "pack3/level4.json"},
        {"levels/999999998.json", "levels/999999999.json", "levels/1000000000.json", "levels/1000000001.json"},
        {"x/0.json", "x/1.json", "y/0.json", "x/2.json"},
        fiftyThousand,
    };
    for (const auto& names : cases) {
        FileNameList list;
        for (const std::string& name : names) list.push_back(name);
        // Done before the names are read, so the list must give them back after its spare room has
        // gone.
        list.shrink_to_fit();
        ASSERT_EQ(list.size(), names.size()) << names.front();
        // Walking through the list and asking by index are two ways of rebuilding a name, so both
        // are checked.
        const std::vector<std::string> iterated(list.begin(), list.end());
        EXPECT_EQ(iterated, names);
        // Stops at the first wrong name; one broken run could otherwise print thousands of
        // failures.
        for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(list[i], names[i]) << i;
    }
    EXPECT_EQ((FileNameList{"levels/1.json", "levels/2.json"}), (FileNameList{"levels/1.json", "levels/2.json"}));
    // The two lists have the same length and the same first name, so comparing them has to look at
    // where the run goes next.
    EXPECT_NE((FileNameList{"levels/1.json", "levels/2.json"}), (FileNameList{"levels/1.json", "levels/3.json"}));
}

// A folder's listing keeps numbered names as numbers, and answers for exactly the names it was given.
TEST(FileNameSet, HoldsTheNamesPutInAndNoOther) {
    FileNameSet set;
    EXPECT_TRUE(set.empty());
    // Padded and plain numbers, a number too large for 32 bits, a bare zero, and names that are
    // not a number after the folder.
    std::vector<std::string> held = {"levels/0001", "levels/0003", "levels/10000", "levels/a", "levels/7b",
                                     "levels/12345678901", "levels/0"};
    // More patterns than the set files by number: the rest are kept as text.
    for (int i = 0; i < 80; ++i) held.push_back(fmt::format("p{}/x1", i));
    for (std::size_t i = 0; i < held.size(); ++i) {
        set.insert(held[i]);
        // Looks between inserts sort what came before them.
        if (i % 7 == 0) {
            // The name at half the index is already in the set: when i is 14, for example, name 7
            // is looked for. The next inserts then go into a set that has already been searched.
            EXPECT_TRUE(set.contains(held[i / 2])) << held[i / 2];
        }
    }
    EXPECT_FALSE(set.empty());
    for (const std::string& name : held) EXPECT_TRUE(set.contains(name)) << name;
    // Near misses of names that are held: 2 lies in the gap between 1 and 3, "001", "00001" and
    // "1" are the number 1 at other widths, and "p3/x01" pads the held "p3/x1". A set that
    // compared bare numbers would wrongly accept the ones that differ by padding.
    for (const char* name : {"levels/0002", "levels/001", "levels/00001", "levels/1", "levels/b", "levels/10000x",
                             "levels/12345678902", "p79/x2", "p3/x01", "levels/00", "", "levels/"}) {
        EXPECT_FALSE(set.contains(name)) << name;
    }
}

TEST(LevelCatalogue, NumbersLevelsAcrossPacksAndFindsThemByNumberOrPlace) {
    FakeLevelFiles files;
    LevelCatalogue catalogue = ThreeCategories(files);
    EXPECT_EQ(catalogue.GetGameLevelsCount(), 9);
    struct Case {
        // Level numbers count from 1, the three indices from 0. The number within a pack runs on
        // through its categories and starts again with the next pack: level 5 is 5 in the first
        // pack, and level 6 is 1 in the second.
        int number, pack, category, index, packNumber;
    };
    for (const Case& c : {Case{1, 0, 0, 0, 1}, Case{3, 0, 0, 2, 3}, Case{4, 0, 1, 0, 4}, Case{5, 0, 1, 1, 5},
                          Case{6, 1, 0, 0, 1}, Case{9, 1, 0, 3, 4}}) {
        const auto level = catalogue.GetLevelData(c.number);
        ASSERT_NE(level, nullptr) << c.number;
        EXPECT_EQ(level->GameLevelNumber, c.number);
        EXPECT_EQ(level->PackIndex, c.pack) << c.number;
        EXPECT_EQ(level->CategoryIndex, c.category) << c.number;
        EXPECT_EQ(level->LevelIndex, c.index) << c.number;
        EXPECT_EQ(level->CategoryLevelNumber, c.index + 1) << c.number;
        EXPECT_EQ(level->PackLevelNumber, c.packNumber) << c.number;
        // Asking by place gives the same object as asking by number, not an equal copy, as the
        // level is still held here.
        EXPECT_EQ(catalogue.GetLevelData(c.pack, c.category, c.index), level);
    }
    EXPECT_EQ(catalogue.GetLevelData(10), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(0), nullptr);
    // The second category has two levels, so index 2 is just past its end. Indices that are out of
    // range give null, as numbers do.
    EXPECT_EQ(catalogue.GetLevelData(0, 1, 2), nullptr);
    EXPECT_EQ(catalogue.GetLevelData(2, 0, 0), nullptr);
    // A number past the end, such as that of a player who has finished the game, leads to the last
    // level instead of to nothing.
    EXPECT_EQ(catalogue.LevelToStart(10000)->level, catalogue.GetLevelData(9));
    EXPECT_EQ(catalogue.LevelToStart(10000)->pack, &catalogue.PackInfos()[1]);
    EXPECT_EQ(files.TotalReads(), 0) << "numbering reads no level file";
}

// A long catalogue costs its file names, not its levels: numbering it makes no level, and a level
// asked for is made alone and lives only while it is held.
TEST(LevelCatalogue, FiftyThousandLevelsMakeNoLevelUntilOneIsAskedFor) {
    std::vector<PackInfo> packs(2);
    for (int i = 1; i <= 50000; ++i) {
        // The first 25000 levels go to one pack and the rest to the other, each pack with a single
        // category.
        auto& categories = packs[i <= 25000 ? 0 : 1].categoryInfos;
        if (categories.empty()) categories.emplace_back();
        categories.back().levelFiles.push_back("levels/" + std::to_string(i) + ".json");
    }
    LevelCatalogue catalogue(std::move(packs));
    int reads = 0;
    // Each file's text carries its own path as the id, so the search below can look for levels by
    // path.
    catalogue.CreateCategoryLevelDatas({[](const std::string&) { return true; }, [&](const std::string& path) {
                                            ++reads;
                                            return std::optional<std::string>(ListLevel(path));
                                        }});
    EXPECT_EQ(catalogue.GetGameLevelsCount(), 50000);
    const CategoryInfo& second = catalogue.PackInfos()[1].categoryInfos[0];
    // The second category begins with level 25001, so it opens once level 25000 is completed and
    // not before.
    EXPECT_TRUE(LevelCatalogue::IsCategoryLocked(second, 24999));
    EXPECT_FALSE(LevelCatalogue::IsCategoryLocked(second, 25000));
    EXPECT_FALSE(catalogue.IsLastLevelInGameCompleted(49999));
    EXPECT_TRUE(catalogue.IsLastLevelInGameCompleted(50000));
    EXPECT_EQ(catalogue.MadeLevelCount(), 0u) << "numbering and lock tests make no level";
    {
        // Level 40000 is number 40000 - 25000 = 15000 in the second pack, which is index 14999.
        // The block ends the only hold on it, so that the count afterwards can show it was let go.
        const auto level = catalogue.GetLevelData(40000);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->PackLevelNumber, 15000);
        EXPECT_EQ(level->FileName(), "levels/40000.json");
        EXPECT_EQ(catalogue.GetLevelData(1, 0, 14999), level) << "the same level while it is held";
        EXPECT_EQ(catalogue.MadeLevelCount(), 1u);
        // The numbers and the file name are known from the catalogue, so asking for them doesn't
        // open the file.
        EXPECT_EQ(reads, 0);
    }
    EXPECT_EQ(catalogue.MadeLevelCount(), 0u) << "a level that no one holds is let go";
    // Walking every level, as looking for an id does, keeps none of them.
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({"levels/7.json", "levels/49000.json"}), 49000);
    // An id stands only in a level's text, so the search has to read the files. The count shows
    // that it reads each one once and doesn't stop at level 49000.
    EXPECT_EQ(reads, 50000);
    EXPECT_EQ(catalogue.MadeLevelCount(), 0u);
}

TEST(LevelCatalogue, NextLevelWalksIntoTheNextCategoryAndPackAndStopsAfterTheLast) {
    FakeLevelFiles files;
    LevelCatalogue catalogue = ThreeCategories(files);
    // Follows the result of the lookup unchecked, so the number must be that of a level that
    // exists. The place holds the level while the active one is put together.
    const auto active = [&](int number) {
        const auto place = catalogue.FindLevel(number);
        return ActiveLevel{place->pack, place->category, place->level, nullptr};
    };
    struct Case {
        int from;
        bool found;
        int pack, category, index;
    };
    // From 3 the walk enters the second category, from 5 the second pack, and from 1 and 8 it
    // stays in its category. After 9 there is nothing left.
    for (const Case& c : {Case{1, true, 0, 0, 1}, Case{3, true, 0, 1, 0}, Case{5, true, 1, 0, 0}, Case{8, true, 1, 0, 3},
                          Case{9, false, 0, 0, 0}}) {
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        std::int32_t index = -1;
        EXPECT_EQ(catalogue.GetNextLevel(active(c.from), pack, category, index), c.found) << c.from;
        // When there is no next level the three results mean nothing, so they aren't looked at.
        if (!c.found) continue;
        EXPECT_EQ(pack, &catalogue.PackInfos()[static_cast<std::size_t>(c.pack)]) << c.from;
        EXPECT_EQ(category, &pack->categoryInfos[static_cast<std::size_t>(c.category)]) << c.from;
        EXPECT_EQ(index, c.index) << c.from;
    }
    EXPECT_TRUE(catalogue.IsLastLevel(*catalogue.GetLevelData(9)));
    // Level 5 ends its category and its pack, but not the game.
    EXPECT_FALSE(catalogue.IsLastLevel(*catalogue.GetLevelData(5)));
}

TEST(LevelCatalogue, LocksAndCompletionFollowTheLastCompletedLevel) {
    FakeLevelFiles files;
    LevelCatalogue catalogue = ThreeCategories(files);
    const int last = 4;
    struct Case {
        int number;
        bool locked, completed;
    };
    // With 4 completed, level 5 is open but not done, and 6 is locked. One level beyond the last
    // completed is open, no more.
    for (const Case& c : {Case{4, false, true}, Case{5, false, false}, Case{6, true, false}, Case{1, false, true}}) {
        EXPECT_EQ(LevelCatalogue::IsLevelLocked(*catalogue.GetLevelData(c.number), last), c.locked) << c.number;
        EXPECT_EQ(LevelCatalogue::IsLevelCompleted(*catalogue.GetLevelData(c.number), last), c.completed) << c.number;
    }
    auto& packs = catalogue.PackInfos();
    // The first category ends at level 3 and is complete. The second holds 4 and 5, so it is open
    // but not complete.
    EXPECT_TRUE(LevelCatalogue::IsCategoryCompleted(packs[0].categoryInfos[0], last));
    EXPECT_FALSE(LevelCatalogue::IsCategoryCompleted(packs[0].categoryInfos[1], last));
    EXPECT_FALSE(LevelCatalogue::IsCategoryLocked(packs[0].categoryInfos[1], last));
    // The second pack begins with level 6, so it stays locked at 4 and opens at 5, which is also
    // when the first pack is complete.
    EXPECT_FALSE(LevelCatalogue::IsPackLocked(packs[1], 5));
    EXPECT_TRUE(LevelCatalogue::IsPackLocked(packs[1], last));
    EXPECT_TRUE(LevelCatalogue::IsPackCompleted(packs[0], 5));
    EXPECT_FALSE(catalogue.IsLastLevelInGameCompleted(8));
    EXPECT_TRUE(catalogue.IsLastLevelInGameCompleted(9));
    EXPECT_FALSE(LevelCatalogue::IsCategoryLocked(CategoryInfo{}, 0)) << "an empty category is never locked";

    EXPECT_EQ(catalogue.FindInfos("id7")->level, catalogue.GetLevelData(7));
    EXPECT_FALSE(catalogue.FindInfos("nowhere"));
    // The highest numbered level among the ids counts, whatever their order and whether or not the
    // levels before it are listed. Ids that match nothing give 0, which stands for no completed
    // level.
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({"id2", "id6", "id3"}), 6);
    EXPECT_EQ(catalogue.FindLastCompletedLevelNumber({"nowhere"}), 0);
}

TEST(LevelData, ParsesOnceOnFirstUseAndOrdersWordsShortestFirst) {
    int reads = 0;
    // Counts the reads and checks the name, which shows when the level fetches its text and that
    // it asks for its own file.
    LevelData level("levels/x.json", [&](const std::string& name) -> std::optional<std::string> {
        ++reads;
        EXPECT_EQ(name, "levels/x.json");
        return R"({"id": 42, "type": 0, "letters": "TEA", "rowCount": 5.9, "colCount": 5, "words": [
            {"word": "tea", "vertical": false, "rowIndex": 0, "colIndex": 0, "coinIndices": [0, 2]},
            {"word": "at", "vertical": true, "rowIndex": 0, "colIndex": 4},
            {"word": "eat", "vertical": true, "rowIndex": 1, "colIndex": 3},
            {"word": "ate", "vertical": false, "rowIndex": 4, "colIndex": 0}]})";
    });
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_EQ(reads, 0);
    // The first question about the contents loads the level. The id is a number in the file and is
    // given as text.
    EXPECT_EQ(level.Id(), "42");
    EXPECT_TRUE(level.IsLoaded());
    EXPECT_EQ(level.Letters(), "TEA");
    // Two questions have been asked by now, so a count of one shows that the parsed contents are
    // kept.
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(level.IsPlayable()) << level.Error();
    std::vector<std::string> order;
    for (const auto& word : level.Words()) order.push_back(word.Word);
    // Words of equal length are in alphabetical order; the file has them as "tea", "eat", "ate",
    // so this is not just the order they were written in.
    EXPECT_EQ(order, (std::vector<std::string>{"at", "ate", "eat", "tea"}));
    EXPECT_EQ(level.BoardRows(), 5) << "numbers are truncated";
    // Coin positions count letters within the word and stay with it through the sorting: "tea"
    // came first in the file and is now last.
    EXPECT_EQ(level.Words()[3].CoinIndices, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(level.Words()[0].CoinIndices, std::vector<std::int32_t>{}) << "a grid word always has a coin list";
}

TEST(LevelData, GridWordsCoverTheirCellsAndAreFoundByTextDirectionOrCell) {
    const auto level = [](bool vertical) {
        // Given one argument, a level takes it as the JSON text itself and needs no file or
        // reader.
        return std::make_unique<LevelData>(std::string(R"({"id": "g", "type": 0, "rowCount": 5, "colCount": 5, "words": [
            {"word": "cat", "vertical": )") + (vertical ? "true" : "false") + R"(, "rowIndex": 2, "colIndex": 1}]})");
    };
    struct Case {
        bool vertical;
        int endRow, endCol;
        std::pair<int, int> last;
    };
    // The word starts at row 2, column 1 and has three letters, so its last cell is two further
    // on: column 1 + 2 = 3 when it runs across, row 2 + 2 = 4 when it runs down.
    for (const Case& c : {Case{false, 2, 3, {2, 3}}, Case{true, 4, 1, {4, 1}}}) {
        auto data = level(c.vertical);
        const WordData& cat = data->Words().at(0);
        EXPECT_EQ(cat.BoardRowEndIndex, c.endRow);
        EXPECT_EQ(cat.BoardColEndIndex, c.endCol);
        // The file says "cat", so looking a word up by its text ignores case.
        EXPECT_EQ(data->GetLevelWordData("CAT"), &cat);
        EXPECT_EQ(data->GetLevelWordData("dog"), nullptr);
        EXPECT_EQ(data->GetLevelWordData(c.vertical, 2, 1), &cat);
        EXPECT_EQ(data->GetLevelWordData(!c.vertical, 2, 1), nullptr) << "only a word of the other direction lies there";
        std::int32_t letter = -1;
        // Asked by cell alone, the level also tells which letter of the word lies there, counting
        // from 0.
        EXPECT_EQ(data->GetLevelWordData(c.last.first, c.last.second, letter), &cat);
        EXPECT_EQ(letter, 2);
        EXPECT_EQ(data->GetLevelWordData(0, 0, letter), nullptr);
        // The search before left 2 here, so a miss has to set the letter back to 0.
        EXPECT_EQ(letter, 0);
    }
}

TEST(LevelData, ListLevelsReadNoBoardKeys) {
    // The text gives a list level the whole set of board keys with values other than zero, so each
    // zero checked below shows a key that was ignored.
    LevelData level(R"({"id": "l", "type": 1, "letters": "TAC", "rowCount": 4, "colCount": 4, "words": [
        {"word": "CAT", "awardCoins": true, "vertical": true, "rowIndex": 3, "colIndex": 2, "coinIndices": [1]}]})");
    ASSERT_TRUE(level.IsPlayable()) << level.Error();
    const WordData& word = level.Words().at(0);
    EXPECT_TRUE(word.AwardCoins);
    EXPECT_FALSE(word.IsVerticalOnBoard);
    EXPECT_EQ(word.BoardRowStartIndex + word.BoardColStartIndex + word.BoardRowEndIndex + word.BoardColEndIndex, 0);
    // A word of a list level has no coin list at all, unlike a word on a board, whose list is
    // there even when it is empty.
    EXPECT_FALSE(word.CoinIndices.has_value());
    EXPECT_EQ(level.BoardRows(), 0);
    EXPECT_EQ(level.BoardCols(), 0);
}

TEST(LevelData, AMissingOrMalformedFileIsAnErrorThatNamesItAndCannotBePlayed) {
    struct Case {
        const char* text;  // null: the file is missing
        const char* why;
    };
    // One word of three letters that starts in the top left corner and runs across. It needs three
    // columns, so the same text fits in one case and sticks out of a board two wide in another.
    const std::string words = R"("words": [{"word": "CAT", "vertical": false, "rowIndex": 0, "colIndex": 0}])";
    // Each row holds a level's text and a piece of the error it must give; an empty text stands
    // for a missing file. Where a row has its own words, the reason lies in them: coin 3 is past
    // the last letter of "CAT", which is 2, and "CAT" and "DOG" both start in the same cell with
    // different letters.
    const std::string cases[][2] = {
        {"", "is missing"},
        {"{\"id\": \"x\", ", "is not valid JSON"},
        {"[1, 2]", "does not hold a JSON object"},
        {R"({"type": 0, "rowCount": 1, "colCount": 3, )" + words + "}", "has no \"id\""},
        {R"({"id": "x", "type": 3, )" + words + "}", "unknown \"type\" 3"},
        {R"({"id": "x", "type": 1, "words": {}})", "is not a list"},
        {R"({"id": "x", "type": 1, "words": [3]})", "not an object"},
        {R"({"id": "x", "type": 1, "words": []})", "has no words"},
        {R"({"id": "x", "type": 1, "words": [{"word": "CAT"}, {"word": "cat"}]})", "twice"},
        {R"({"id": "x", "type": 0, "rowCount": 0, "colCount": 3, )" + words + "}", "board of 0 x 3"},
        {R"({"id": "x", "type": 0, "rowCount": 1, "colCount": 2, )" + words + "}", "outside its board"},
        {R"({"id": "x", "type": 0, "rowCount": 1, "colCount": 3, "words": [{"word": "CAT", "coinIndices": [3]}]})", "coin outside"},
        // The end of a word that starts at the 32-bit limit lies past the board, not before it.
        {R"({"id": "x", "type": 0, "rowCount": 1, "colCount": 3, "words": [{"word": "CAT", "colIndex": 2147483647}]})",
         "outside its board"},
        {R"({"id": "x", "type": 0, "rowCount": 3, "colCount": 3, "words": [{"word": "CAT"},
            {"word": "DOG", "vertical": true}]})", "disagree"},
    };
    for (const auto& [text, why] : cases) {
        test::CapturedLog log;
        // The reader refers to the text of this round and runs when the level is first asked
        // something, which happens before the round ends.
        LevelData level("levels/broken.json", [&text](const std::string&) -> std::optional<std::string> {
            if (text.empty()) return std::nullopt;
            return text;
        });
        EXPECT_FALSE(level.IsPlayable()) << why;
        EXPECT_NE(level.Error().find("levels/broken.json"), std::string::npos) << level.Error();
        EXPECT_NE(level.Error().find(why), std::string::npos) << level.Error();
        // A level that fails part of the way through must keep nothing of what was read, so that
        // no caller sees half a board.
        EXPECT_TRUE(level.Words().empty()) << why;
        EXPECT_EQ(level.BoardRows(), 0) << why;
        // The level is asked several things above but logs its failure once, so a failed load is
        // remembered and not tried again.
        EXPECT_EQ(log.Count(base::LogLevel::Error), 1) << why;
    }
}

TEST(LevelCatalogue, AMissingLevelFileIsLoggedAndKeepsItsPlace) {
    FakeLevelFiles files;
    files.texts["levels/1.json"] = ListLevel("one");
    files.texts["levels/3.json"] = ListLevel("three");
    CategoryInfo category;
    category.displayName = "Dewdrops";
    // The second file is named but not held in memory. It must still take number 2; otherwise the
    // third level would move up and a player's saved level number would point to another level.
    category.levelFiles = {"levels/1.json", "levels/2.json", "levels/3.json"};
    LevelCatalogue catalogue({PackInfo{{category}}});
    test::CapturedLog log;
    catalogue.CreateCategoryLevelDatas(files.Files());
    // Reported while the catalogue is numbered, from the check that the file exists, before any
    // level is read.
    EXPECT_TRUE(log.Contains("Null level file in category: Dewdrops"));
    EXPECT_EQ(catalogue.GetGameLevelsCount(), 3);
    EXPECT_EQ(catalogue.GetLevelData(3)->Id(), "three");
    EXPECT_FALSE(catalogue.GetLevelData(2)->IsPlayable());
    // The level's own error appears when it is asked for, as with any other file that can't be
    // loaded.
    EXPECT_NE(catalogue.GetLevelData(2)->Error().find("levels/2.json is missing"), std::string::npos);
}

TEST(LevelCatalogue, ReadsTheCatalogueAndItsLevelsFromTheShippedAssets) {
    test::TestApp t;
    t.files.Put("assets/levels/catalogue.json", R"({"packInfos": [{"name": "Meadow", "categoryInfos": [
        {"displayName": "First Light", "color": "#ff0000", "levelFiles": ["levels/a.json", "levels/b.json"]}]}]})");
    // Catalogue and levels name their files relative to the asset folder, so "levels/a.json" is
    // written to "assets/levels/a.json" here.
    t.files.Put("assets/levels/a.json", ListLevel("a"));
    t.files.Put("assets/levels/b.json", ListLevel("b"));
    auto packs = LevelCatalogue::LoadPacks("levels/catalogue.json");
    ASSERT_TRUE(packs);
    // A colour of six digits is fully opaque.
    EXPECT_EQ(packs->at(0).categoryInfos.at(0).color, (base::Color{1, 0, 0, 1}));
    LevelCatalogue catalogue(std::move(*packs));
    catalogue.CreateCategoryLevelDatas(LevelFiles::FromAssets());
    const auto second = catalogue.GetLevelData(2);
    EXPECT_EQ(second->Id(), "b");
    // Asking for one level's id loads that level and leaves its neighbour alone. The count takes
    // in levels that are still held, so the second one is kept in a variable.
    EXPECT_EQ(catalogue.LoadedLevelCount(), 1u);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);

    // A file that the folder does not hold is missing, whichever folder it names.
    t.files.Put("assets/more/c.json", ListLevel("c"));
    CategoryInfo elsewhere;
    elsewhere.displayName = "Elsewhere";
    // The first and third exist, in two different folders; the second and fourth are missing, one
    // of them from the top folder. That makes the two errors expected below.
    elsewhere.levelFiles = {"more/c.json", "more/gone.json", "levels/a.json", "gone.json"};
    LevelCatalogue mixed({PackInfo{{elsewhere}}});
    mixed.CreateCategoryLevelDatas(LevelFiles::FromAssets());
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 2);
    EXPECT_EQ(mixed.GetLevelData(1)->Id(), "c");
    EXPECT_EQ(mixed.GetLevelData(3)->Id(), "a");

    struct Case {
        const char* text;  // null: no file
        const char* error;
    };
    for (const Case& c : {Case{nullptr, "levels/bad.json is missing"}, Case{"{\"packInfos\": [", "levels/bad.json is not valid JSON"},
                          Case{"{\"packs\": []}", "levels/bad.json has no list \"packInfos\""},
                          Case{R"({"packInfos": [{"categoryInfos": [{"levelFiles": "levels/a.json"}]}]})", "levels/bad.json"},
                          // Entries of the wrong type, however many, are one line.
                          Case{R"({"packInfos": [{"categoryInfos": [{"levelFiles": [1, 2, {}]}, {"displayName": 5,
                               "levelFiles": [true]}]}, 7]})", "(and 5 more faults in levels/bad.json)"}}) {
        t.log.Clear();
        test::TempFiles& files = t.files;
        // The case with no file has to come first, because each later one leaves its text under
        // the same name.
        if (c.text) files.Put("assets/levels/bad.json", c.text);
        EXPECT_FALSE(LevelCatalogue::LoadPacks("levels/bad.json")) << c.error;
        const auto errors = t.log.Lines(base::LogLevel::Error);
        // However many faults a catalogue has, they make one line. The last case has six: three
        // entries in the first list, the display name, the entry of the second list, and the pack
        // that is a number. The line names one and counts 5 more.
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// The catalogue is read pack by pack as it is parsed, and gives what reading its whole tree gives.
TEST(LevelCatalogue, ReadingTheCatalogueAsItIsParsedGivesWhatItsTreeGives) {
    test::TestApp t;
    // Boils packs down to one text so that two readings can be compared at a glance. A failed
    // reading gives "none", which differs from the empty text of a catalogue without packs. Of the
    // colour, the green part is enough to tell the default from the red given here.
    auto summary = [](const std::optional<std::vector<PackInfo>>& packs) {
        if (!packs) return std::string("none");
        std::string out;
        for (const PackInfo& pack : *packs) {
            out += "[";
            for (const CategoryInfo& category : pack.categoryInfos) {
                out += fmt::format("{} {:.2f}:", category.displayName, category.color.g);
                for (const std::string& file : category.levelFiles) out += file + ",";
                out += ";";
            }
            out += "]";
        }
        return out;
    };
    // Texts on which reading piece by piece could easily part from reading a whole tree: the key
    // given twice, the same key inside another object, a good list followed by a bad one, entries
    // of the wrong type, an empty list, and a list at the top.
    for (const char* text : {
             R"({"packInfos": [{"name": "A", "categoryInfos": [{"displayName": "One", "color": "#ff0000",
                 "levelFiles": ["levels/1.json", "levels/2.json"]}]},
                 {"categoryInfos": [{"displayName": "Two", "levelFiles": ["levels/3.json"]}, {"displayName": "Three"}]}]})",
             R"({"packInfos": [{"categoryInfos": [{"displayName": "Old"}]}], "more": {"packInfos": 1},
                 "packInfos": [{"categoryInfos": [{"displayName": "New"}]}]})",
             R"({"packInfos": [{"categoryInfos": [{"displayName": 1}]}, 2], "packInfos": [{"categoryInfos": []}]})",
             R"({"packInfos": [{"categoryInfos": []}], "packInfos": {}})",
             R"({"packInfos": [3, {"categoryInfos": [{"levelFiles": [1, 2]}]}, "x"]})",
             R"({"packInfos": []})",
             R"([{"packInfos": []}])",
         }) {
        t.files.Put("assets/levels/catalogue.json", text);
        std::vector<std::string> streamed, fromTree;
        // Collects the faults instead of logging them, so that their wording and order can be
        // compared as well.
        const auto read = LevelCatalogue::LoadPacks("levels/catalogue.json", engine::Assets::Current().Files(), &streamed);
        // Each of these texts is valid JSON; what is wrong in some of them is the shape, which
        // both readers have to judge alike.
        const auto document = base::Json::Parse(text);
        ASSERT_TRUE(document) << text;
        EXPECT_EQ(summary(read), summary(LevelCatalogue::ReadPacks(*document, "levels/catalogue.json", &fromTree))) << text;
        EXPECT_EQ(streamed, fromTree) << text;
    }
}

/// The test's files with a listing of the level folder that is held back until released, comes
/// back empty as from a folder that can't be read, or fails once.
class ListingFiles : public platform::IFileSystem {
public:
    enum class Listing { AsItIs, HeldBack, Empty, FailsOnce };

    ListingFiles(test::TempFiles& inner, Listing listing) : inner(inner), listing(listing) {}

    /// Once a listing waits, lets it go on.
    void ReleaseWhenWaiting() {
        // Blocks until a listing has arrived, so the release can't come too early and let the
        // listing run through without having been held. It would wait for ever if nothing listed
        // the folder, so it is called for the held-back kind alone, from a thread of its own.
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return waiting; });
        released = true;
        changed.notify_all();
    }

    std::vector<std::string> List(const std::string& path) override {
        // Other folders are listed as they are, so the special behaviour touches the level folder
        // alone.
        if (!path.ends_with("/levels")) return inner.List(path);
        if (listing == Listing::Empty) return {};
        // The exchange gives back the old value, so the first listing throws and later ones go
        // through, even if two threads list at once.
        if (listing == Listing::FailsOnce && !failed.exchange(true)) throw std::runtime_error("the folder went away");
        if (listing == Listing::HeldBack) {
            // Tells the releasing thread that the listing has begun, then sleeps until it is let
            // go. Both sides share one condition variable, and each checks its own flag on waking,
            // so a signal meant for the other does no harm.
            std::unique_lock lock(mutex);
            waiting = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        }
        return inner.List(path);
    }

    // The rest is passed straight on, so files can be read and checked as usual while the listing
    // is late, empty or failing.
    std::string PersistentDataPath() override { return inner.PersistentDataPath(); }
    std::string TemporaryCachePath() override { return inner.TemporaryCachePath(); }
    std::string AssetPath() override { return inner.AssetPath(); }
    std::optional<std::string> ReadFile(const std::string& path) override { return inner.ReadFile(path); }
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override {
        return inner.WriteFileAtomic(path, bytes);
    }
    bool AppendFile(const std::string& path, const std::string& bytes) override { return inner.AppendFile(path, bytes); }
    bool Exists(const std::string& path) override { return inner.Exists(path); }
    bool IsDirectory(const std::string& path) override { return inner.IsDirectory(path); }
    bool Remove(const std::string& path) override { return inner.Remove(path); }
    bool Rename(const std::string& from, const std::string& to) override { return inner.Rename(from, to); }
    bool CreateDirectories(const std::string& path) override { return inner.CreateDirectories(path); }
    std::optional<std::int64_t> FileSize(const std::string& path) override { return inner.FileSize(path); }

private:
    // Borrowed, not owned: the application's files must outlive this wrapper.
    test::TempFiles& inner;
    // Fixed when the object is made, so both threads may read it without the lock.
    const Listing listing;
    std::atomic<bool> failed = false;
    // Guards the two flags at the end, which different threads set and read.
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false, released = false;
};

/// Each level's file and numbers, in play order.
std::vector<std::string> Numbering(LevelCatalogue& catalogue) {
    std::vector<std::string> out;
    for (auto& pack : catalogue.PackInfos()) {
        for (auto& category : pack.categoryInfos) {
            for (std::int32_t k = 0; k < category.LevelCount(); ++k) {
                // Held for one round of the loop, so walking the catalogue doesn't pile up levels.
                // Only names and numbers are used, so a level whose file is missing is listed like
                // the others.
                const auto level = catalogue.Level(category, k);
                out.push_back(level->FileName() + " " + std::to_string(level->GameLevelNumber) + " " +
                              std::to_string(level->PackLevelNumber) + " " + std::to_string(level->CategoryLevelNumber));
            }
        }
    }
    return out;
}

// The catalogue built on its own thread from the start of the game is the one the game would build
// on the spot, with the same missing file reported, however its folder listing goes.
TEST(LevelCatalogue, ABuildBegunEarlyMatchesOneOnTheSpotHoweverTheListingGoes) {
    using Listing = ListingFiles::Listing;
    for (const Listing listing : {Listing::AsItIs, Listing::HeldBack, Listing::Empty, Listing::FailsOnce}) {
        SCOPED_TRACE(static_cast<int>(listing));
        // The application owns the wrapper. This pointer is for reaching its release function and
        // is good for as long as the application lives.
        ListingFiles* files = nullptr;
        test::TestAppOptions options;
        // Called while the application is being built, so it has to be set before that and fills
        // in the pointer above.
        options.wrapFiles = [&](test::TempFiles& inner) {
            auto made = std::make_unique<ListingFiles>(inner, listing);
            files = made.get();
            return made;
        };
        test::TestApp t(options);
        t.files.Put("assets/levels/catalogue.json", R"({"packInfos": [
            {"name": "Meadow", "categoryInfos": [{"displayName": "First", "levelFiles": ["levels/a.json", "levels/b.json"]},
                                                 {"displayName": "Dewdrops", "levelFiles": ["levels/c.json", "levels/gone.json", "levels/d.json"]}]},
            {"categoryInfos": [{"displayName": "Far", "levelFiles": ["levels/e.json"]}]}]})");
        // "gone" is named in the catalogue but not written here, which makes it the one missing
        // file.
        for (const char* name : {"a", "b", "c", "d", "e"}) t.files.Put(std::string("assets/levels/") + name + ".json", ListLevel(name));

        // The files have to be in place first, since the other thread may begin to read as soon as
        // this is called.
        LevelCataloguePreloader::Begin("levels/catalogue.json");
        std::thread release;
        // Taking the catalogue waits for the build, and the build waits for the listing, so the
        // release has to come from a third thread; from this one it would never be reached.
        if (listing == Listing::HeldBack) release = std::thread([files] { files->ReleaseWhenWaiting(); });
        std::vector<std::string> errors;
        // Asking for another catalogue gives nothing and must not use up the one being built,
        // which is taken next.
        EXPECT_FALSE(LevelCataloguePreloader::Take("levels/other.json", errors));
        std::optional<LevelCatalogue> early = LevelCataloguePreloader::Take("levels/catalogue.json", errors);
        // Joined before the round can end early, because destroying a thread that is still
        // joinable ends the program.
        if (release.joinable()) release.join();
        // Nothing is logged from the thread: the game tells the errors when it takes the catalogue.
        EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
        EXPECT_FALSE(LevelCataloguePreloader::Take("levels/catalogue.json", errors)) << "taken once only";
        if (listing == Listing::FailsOnce) {
            EXPECT_FALSE(early) << "the game builds it itself";
            // There is no early catalogue to compare with after the failed listing.
            continue;
        }
        ASSERT_TRUE(early);
        // One error for each kind of listing. An empty listing must not make the five files that
        // exist count as missing, so the files themselves have to be asked in that case.
        EXPECT_EQ(errors, std::vector<std::string>{"Null level file in category: Dewdrops"});
        EXPECT_EQ(early->LoadedLevelCount(), 0u);

        LevelCatalogue onTheSpot(LevelCatalogue::LoadPacks("levels/catalogue.json").value());
        onTheSpot.CreateCategoryLevelDatas(LevelFiles::FromAssets());
        EXPECT_TRUE(t.log.Contains("Null level file in category: Dewdrops"));
        // The build on the spot logs the missing file directly, and it is the only error: the
        // early build gave its own back in the list.
        EXPECT_EQ(t.log.Count(base::LogLevel::Error), 1);
        EXPECT_EQ(Numbering(*early), Numbering(onTheSpot));
        // The files count through both packs: a and b are 1 and 2, c is 3, the missing one keeps
        // 4, d is 5, and e in the second pack is 6.
        EXPECT_EQ(early->GetLevelData(6)->Id(), "e");
        EXPECT_FALSE(early->GetLevelData(4)->IsPlayable());
    }
}

std::optional<std::string> ReadSourceAsset(const std::string& path) {
    // Read as binary so that the bytes arrive as they are on disk. A file that can't be opened
    // gives nothing, which a level takes as missing.
    std::ifstream in(std::filesystem::path(GLYPHWEAVE_SOURCE_ASSETS) / path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Start-up reads the catalogue and then only the level that the player continues with.
TEST(LevelCatalogue, TheShippedCatalogueStartsALevelReadingOnlyThatLevel) {
    // The source assets must hold the catalogue, as the result is used without a check.
    const auto document = base::Json::Parse(*ReadSourceAsset("levels/catalogue.json"));
    ASSERT_TRUE(document);
    auto packs = LevelCatalogue::ReadPacks(*document, "levels/catalogue.json");
    ASSERT_TRUE(packs);
    LevelCatalogue catalogue(std::move(*packs));
    int reads = 0, checks = 0;
    // Both functions look in the source assets and count their calls, so that checking for a file
    // and reading it can be told apart.
    catalogue.CreateCategoryLevelDatas({[&](const std::string& path) {
                                            ++checks;
                                            return std::filesystem::exists(std::filesystem::path(GLYPHWEAVE_SOURCE_ASSETS) / path);
                                        },
                                        [&](const std::string& path) {
                                            ++reads;
                                            return ReadSourceAsset(path);
                                        }});
    ASSERT_EQ(catalogue.GetGameLevelsCount(), 1000);
    // One check for each level and no reads: numbering the catalogue needs to know that the files
    // are there, not what they say.
    EXPECT_EQ(checks, 1000);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(catalogue.LoadedLevelCount(), 0u);
    EXPECT_EQ(catalogue.PackInfos()[0].categoryInfos[0].displayName, "First Light");

    // Kept until the end of the test, so that the level is still counted as loaded in the last
    // check.
    const auto place = catalogue.LevelToStart(437);
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->level->IsPlayable()) << place->level->Error();
    // Made for what it might read: starting a save for the level must not open another file.
    const LevelSaveData fresh(*place->level);
    EXPECT_FALSE(catalogue.IsLastLevel(*place->level));
    // Gets hold of the thousandth level too, but its place alone answers the question, so its file
    // stays unread and the count below is still one.
    EXPECT_TRUE(catalogue.IsLastLevel(*catalogue.GetLevelData(1000)));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(catalogue.LoadedLevelCount(), 1u);
}

}  // namespace
}  // namespace Glyphweave
