// Holds every shipped level, the catalogue and the dictionary to the rules of the game's content,
// reading only the files, the SCOWL lists and the blocklist.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Trailing carriage returns and spaces are dropped, so either line ending gives the same words.
// Blank lines stay as empty strings, and a missing file gives no lines at all.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

/// The member of that name, or null when there is none.
const base::Json& Key(const base::Json& object, std::string_view name) {
    // A static null lets a reference be returned even for a missing member. Otherwise the
    // reference points into the given object, which has to outlive it.
    static const base::Json none;
    const base::Json* member = object.Find(name);
    return member ? *member : none;
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first, so 0xA7 becomes "a7" and the 32 bytes of a
    // SHA-256 digest become 64 characters.
    for (unsigned int i = 0; i < length; ++i) out += {hex[digest[i] >> 4], hex[digest[i] & 15]};
    return out;
}

/// The blocklist's two sections, each of whole words and of prefixes written with a final '*'.
struct Blocklist {
    struct Section {
        std::set<std::string> words;
        std::vector<std::string> prefixes;
        bool Matches(const std::string& word) const {
            // rfind with position 0 looks only at the start of the word: the prefix "ab" matches
            // "abc" but not "cab".
            return words.contains(word) ||
                   std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return word.rfind(p, 0) == 0; });
        }
    };
    Section offensive, unsuitable;

    // An entry goes to the section whose header was read last. Entries above the first header are
    // dropped, because the section pointer is still null there.
    static Blocklist Read(const fs::path& file) {
        Blocklist list;
        Section* section = nullptr;
        for (std::string line : ReadLines(file)) {
            // Without a '#', find gives npos and substr keeps the whole line.
            line = line.substr(0, line.find('#'));
            // On a line of blanks the search gives npos and this erase empties the line. In the
            // next statement npos + 1 wraps to 0, and erasing from 0 has nothing left to remove.
            line.erase(0, line.find_first_not_of(" \t"));
            line.erase(line.find_last_not_of(" \t") + 1);
            if (line.empty()) continue;
            if (line == "[offensive]") section = &list.offensive;
            else if (line == "[unsuitable]") section = &list.unsuitable;
            else if (section && line.back() == '*') section->prefixes.push_back(line.substr(0, line.size() - 1));
            else if (section) section->words.insert(line);
        }
        return list;
    }
};

struct Level {
    std::string file;
    base::Json json;
};

/// Every shipped level in the catalogue's order, read once for all tests.
class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path assets = GLYPHWEAVE_TEST_ASSETS;
        const auto parsed = base::Json::Parse(ReadText(assets / "levels" / "catalogue.json"));
        ASSERT_TRUE(parsed && parsed->IsObject()) << "catalogue.json is missing or not a JSON object";
        catalogue = new base::Json(*parsed);
        levels = new std::vector<Level>();
        // Packs, categories and files are walked in their listed order, so an index into the
        // levels is a position in play; the difficulty test relies on that.
        for (const auto& pack : Key(*catalogue, "packInfos").Items())
            for (const auto& category : Key(pack, "categoryInfos").Items())
                for (const auto& file : Key(category, "levelFiles").Items()) {
                    // A level that does not parse is stored as a null value beside its path, so
                    // later indexes do not shift and a test can still name the file.
                    auto level = base::Json::Parse(ReadText(assets / file.AsString()));
                    levels->push_back({file.AsString(), level ? *level : base::Json()});
                }
    }
    // Deleting null is allowed, so this also holds when the set-up returned early at its
    // assertion.
    static void TearDownTestSuite() {
        delete levels;
        delete catalogue;
    }

    static const base::Json& Catalogue() { return *catalogue; }
    static const std::vector<Level>& Levels() { return *levels; }

private:
    // Shared by the suite's tests; made in SetUpTestSuite and freed in TearDownTestSuite.
    static inline base::Json* catalogue = nullptr;
    static inline std::vector<Level>* levels = nullptr;
};

// Index 0 is A and 25 is Z. Other characters are skipped, so they never count for or against a
// word.
std::array<int, 26> LetterCounts(const std::string& text) {
    std::array<int, 26> counts{};
    for (const char c : text)
        if (c >= 'A' && c <= 'Z') ++counts[static_cast<std::size_t>(c - 'A')];
    return counts;
}

// Each tile can be used once: "TAPE" gives "PEAT", but not "TATE", which needs two of the single
// T.
bool Spellable(const std::string& word, const std::string& letters) {
    const auto need = LetterCounts(word), have = LetterCounts(letters);
    for (std::size_t i = 0; i < 26; ++i)
        if (need[i] > have[i]) return false;
    return true;
}

TEST_F(ShippedLevels, CatalogueListsEveryLevelFileOnceInPlayOrder) {
    // Key() turns a missing member into null, so its presence is asked of the object itself.
    ASSERT_NE(Catalogue().Find("packInfos"), nullptr);
    const std::regex colour("#[0-9a-f]{6}");
    std::vector<std::string> files;
    for (const auto& pack : Key(Catalogue(), "packInfos").Items()) {
        EXPECT_FALSE(Key(pack, "name").AsString().empty());
        ASSERT_GT(Key(pack, "categoryInfos").Size(), 0u);
        for (const auto& category : Key(pack, "categoryInfos").Items()) {
            EXPECT_FALSE(Key(category, "displayName").AsString().empty());
            EXPECT_TRUE(std::regex_match(Key(category, "color").AsString(), colour)) << Key(category, "displayName").AsString();
            EXPECT_GT(Key(category, "levelFiles").Size(), 0u) << Key(category, "displayName").AsString();
            for (const auto& file : Key(category, "levelFiles").Items()) files.push_back(file.AsString());
        }
    }
    EXPECT_EQ(files.size(), 1000u);
    // Paths are compared as text, where "10" comes before "9", so numbers in file names need
    // leading zeros to keep play order.
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end())) << "sorting the paths must give play order";
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size()) << "a level file is listed twice";
    // Comparing the two sets catches a listed file that is absent as well as a file nobody lists.
    // Only direct entries of the folder are read, so a subfolder would appear as an unlisted name.
    std::set<std::string> onDisk;
    for (const auto& item : fs::directory_iterator(fs::path(GLYPHWEAVE_TEST_ASSETS) / "levels"))
        if (item.path().filename() != "catalogue.json") onDisk.insert("levels/" + item.path().filename().string());
    EXPECT_EQ(onDisk, std::set<std::string>(files.begin(), files.end())) << "every file in the levels folder is a listed level";
}

TEST_F(ShippedLevels, EveryLevelHasItsOwnIdLettersAndSpellableWords) {
    ASSERT_FALSE(Levels().empty());
    // Both sets span all the levels, so a repeat is found however far apart the two levels are.
    std::set<std::string> ids, letterSets;
    for (const auto& [file, level] : Levels()) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(level.IsObject());
        const std::string id = Key(level, "id").AsString();
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{12}"))) << id;
        EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
        // The id is the first 12 hex digits of the hash of the level without its id, which is
        // therefore erased from a copy first. An edit to a level, or a change in the text Dump()
        // writes, calls for a new id.
        base::Json content = level;
        content.Erase("id");
        EXPECT_EQ(id, Sha256Hex(content.Dump()).substr(0, 12)) << "the id must follow the level's content";

        const std::string letters = Key(level, "letters").AsString();
        EXPECT_TRUE(std::regex_match(letters, std::regex("[A-Z]{3,7}"))) << letters;
        // Sorting makes anagrams equal: "TEA" and "EAT" both become "AET", so two levels cannot
        // have the same tiles in another order.
        std::string sorted = letters;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(letterSets.insert(sorted).second) << "letters shared with an earlier level: " << letters;

        // The fallback of -1 is neither of the valid types, so a level without a type fails here.
        const auto type = Key(level, "type").AsInt(-1);
        EXPECT_TRUE(type == 0 || type == 1);
        std::set<std::string> words;
        bool usesEveryTile = false;
        for (const auto& entry : Key(level, "words").Items()) {
            const std::string word = Key(entry, "word").AsString();
            EXPECT_TRUE(std::regex_match(word, std::regex("[A-Z]{3,7}"))) << word;
            EXPECT_TRUE(words.insert(word).second) << "word twice: " << word;
            EXPECT_TRUE(Spellable(word, letters)) << word << " from " << letters;
            // A spellable word takes no letter more often than it is offered, so one of equal
            // length uses each tile exactly once.
            usesEveryTile |= word.size() == letters.size() && Spellable(word, letters);
            EXPECT_TRUE(Key(entry, "awardCoins").IsBool()) << word;
            // Only levels of type 0 are laid out on a board, so the words of type 1 carry no row
            // and no coins on single letters.
            if (type == 1) {
                EXPECT_FALSE(entry.Contains("coinIndices") || entry.Contains("rowIndex")) << word;
            }
        }
        EXPECT_GE(words.size(), 2u);
        EXPECT_TRUE(usesEveryTile) << "no word uses every tile of " << letters;
    }
}

/// The letters of a grid level laid out on its board; '\0' where no word passes.
struct Board {
    int rows = 0, cols = 0;
    std::vector<std::string> cells;
    // The bounds are tested before the cell is read, so callers may ask about a neighbour one step
    // off the board and get false.
    bool Filled(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols && cells[r][c] != '\0'; }
};

// The steps build on one another: write the words into the cells, check that the board fits them
// tightly, walk the filled cells from one of them, then read back all runs and compare them with
// the words.
TEST_F(ShippedLevels, EveryGridIsOneTightCrosswordWhoseRunsAreItsWords) {
    int grids = 0;
    for (const auto& [file, level] : Levels()) {
        if (Key(level, "type").AsInt() != 0) continue;
        SCOPED_TRACE(file);
        ++grids;
        Board board{static_cast<int>(Key(level, "rowCount").AsInt()), static_cast<int>(Key(level, "colCount").AsInt()), {}};
        // This is fatal because the sizes are cast to std::size_t below, where a negative one
        // would turn into a huge allocation.
        ASSERT_TRUE(board.rows >= 1 && board.rows <= 11 && board.cols >= 1 && board.cols <= 11) << board.rows << "x" << board.cols;
        board.cells.assign(static_cast<std::size_t>(board.rows), std::string(static_cast<std::size_t>(board.cols), '\0'));
        // Each word's (direction, start cell), to match against the runs found on the board.
        std::map<std::tuple<bool, int, int>, std::string> placed;
        for (const auto& entry : Key(level, "words").Items()) {
            const std::string word = Key(entry, "word").AsString();
            const bool down = Key(entry, "vertical").AsBool();
            const int row = static_cast<int>(Key(entry, "rowIndex").AsInt()), col = static_cast<int>(Key(entry, "colIndex").AsInt());
            // The word is not part of the key, so a second word with the same start and direction
            // replaces the first, and the size check after the loop comes out one short.
            placed[{down, row, col}] = word;
            for (const auto& coin : Key(entry, "coinIndices").Items())
                EXPECT_TRUE(coin.AsInt() >= 0 && coin.AsInt() < static_cast<std::int64_t>(word.size())) << word;
            for (int i = 0; i < static_cast<int>(word.size()); ++i) {
                // From row 2, column 3, the letter at i = 1 lands on row 3, column 3 when going
                // down and on row 2, column 4 when going across.
                const int r = row + (down ? i : 0), c = col + (down ? 0 : i);
                // This has to be fatal, since r and c index the cells right after it.
                ASSERT_TRUE(r >= 0 && c >= 0 && r < board.rows && c < board.cols) << word << " leaves the board";
                char& cell = board.cells[r][c];
                EXPECT_TRUE(cell == '\0' || cell == word[i]) << word << " disagrees with a crossing word at " << r << "," << c;
                cell = word[i];
            }
        }
        EXPECT_EQ(placed.size(), Key(level, "words").Size()) << "two words start on one cell in one direction";

        // Each outer row and column needs at least one letter. On a board of one row, a single
        // letter counts for both top and bottom.
        bool top = false, bottom = false, left = false, right = false;
        int filled = 0;
        for (int r = 0; r < board.rows; ++r)
            for (int c = 0; c < board.cols; ++c)
                if (board.Filled(r, c)) {
                    ++filled;
                    top |= r == 0, bottom |= r == board.rows - 1, left |= c == 0, right |= c == board.cols - 1;
                }
        EXPECT_TRUE(top && bottom && left && right) << "the board is larger than its words";

        // A flood fill from the first filled cell. A cell joins the frontier only when the insert
        // shows it is new, so the loop ends; words that touch only at a corner do not count as
        // connected.
        std::set<std::pair<int, int>> reached;
        std::vector<std::pair<int, int>> frontier;
        for (int r = 0; r < board.rows && frontier.empty(); ++r)
            for (int c = 0; c < board.cols && frontier.empty(); ++c)
                if (board.Filled(r, c)) frontier.push_back({r, c}), reached = {{r, c}};
        while (!frontier.empty()) {
            const auto [r, c] = frontier.back();
            frontier.pop_back();
            for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (board.Filled(r + dr, c + dc) && reached.insert({r + dr, c + dc}).second) frontier.push_back({r + dr, c + dc});
        }
        EXPECT_EQ(static_cast<int>(reached.size()), filled) << "the crossword is not connected";

        std::map<std::tuple<bool, int, int>, std::string> runs;
        for (const bool down : {false, true}) {
            // Going down, a line is a column and k walks its rows; going across, a line is a row
            // and k walks its columns.
            const int lines = down ? board.cols : board.rows, length = down ? board.rows : board.cols;
            for (int line = 0; line < lines; ++line) {
                std::string run;
                // k runs one past the end, so a run that touches the edge is closed by the same
                // code as one followed by an empty cell.
                for (int k = 0; k <= length; ++k) {
                    const int r = down ? k : line, c = down ? line : k;
                    if (k < length && board.Filled(r, c)) {
                        run += board.cells[r][c];
                        continue;
                    }
                    // Here k is the cell just after the run: four letters closed at k = 6 started
                    // at 2.
                    const int start = k - static_cast<int>(run.size());
                    // A single letter is no run of its own, as it is where a word of the other
                    // direction passes through.
                    if (run.size() >= 2) runs[{down, down ? start : line, down ? line : start}] = run;
                    run.clear();
                }
            }
        }
        // Equality works both ways: words lying side by side form runs that nobody placed, and two
        // words end to end merge into one longer run, so neither is found as placed.
        EXPECT_EQ(runs, placed) << "every run of two or more letters must be exactly one of the words";
    }
    EXPECT_GT(grids, 0);
}

TEST_F(ShippedLevels, WordsAreCommonAndFitForChildren) {
    const fs::path scowl = GLYPHWEAVE_TEST_SCOWL;
    std::map<std::string, int> sizeOf;
    // The sizes go from large to small so that the smallest wins: a word in both 35 and 10 is
    // stored as 35, then overwritten with 10.
    for (const int size : {35, 20, 10})
        for (const char* spelling : {"english", "american"})
            for (const auto& word : ReadLines(scowl / (std::string(spelling) + "-words." + std::to_string(size)))) sizeOf[word] = size;
    ASSERT_GT(sizeOf.size(), 10000u) << "SCOWL is not installed";
    const auto blocklist = Blocklist::Read(GLYPHWEAVE_TEST_BLOCKLIST);
    // An empty blocklist would match nothing and let every word through, so it is checked before
    // use.
    ASSERT_FALSE(blocklist.offensive.words.empty());
    int words = 0, common = 0;
    for (const auto& [file, level] : Levels()) {
        SCOPED_TRACE(file);
        for (const auto& entry : Key(level, "words").Items()) {
            const std::string word = Lower(Key(entry, "word").AsString());
            const auto size = sizeOf.find(word);
            EXPECT_NE(size, sizeOf.end()) << word << " is not in SCOWL's size 35 or below";
            EXPECT_FALSE(blocklist.offensive.Matches(word) || blocklist.unsuitable.Matches(word)) << word << " is blocklisted";
            ++words;
            // The bool adds 0 or 1. The test against end() is repeated because the expectation
            // above does not stop the test.
            common += size != sizeOf.end() && size->second <= 20;
        }
    }
    // Three quarters in whole numbers: of 100 words, 75 common ones pass with 300 against 300, and
    // 74 fail with 296.
    EXPECT_GE(common * 4, words * 3) << "most words should come from SCOWL's size 20 or below";
}

TEST_F(ShippedLevels, DifficultyGrowsGentlyFromThreeLettersToSeven) {
    // Fatal because the code below indexes the first five levels and takes those from index 900 as
    // the last hundred.
    ASSERT_EQ(Levels().size(), 1000u);
    const auto letters = [](const Level& l) { return static_cast<int>(Key(l.json, "letters").AsString().size()); };
    const auto words = [](const Level& l) { return static_cast<int>(Key(l.json, "words").Size()); };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(letters(Levels()[i]), 3) << Levels()[i].file;
        EXPECT_TRUE(words(Levels()[i]) == 2 || words(Levels()[i]) == 3) << Levels()[i].file;
    }
    int lists = 0, coins = 0, lateSeven = 0, lateWords = 0, easierLate = 0;
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        const auto& level = Levels()[i];
        lists += Key(level.json, "type").AsInt() == 1;
        bool hasCoins = false;
        // Coins come as a flag on the word or as indexes of its letters; either form marks the
        // level, which is counted once.
        for (const auto& entry : Key(level.json, "words").Items()) hasCoins |= Key(entry, "awardCoins").AsBool() || Key(entry, "coinIndices").Size() > 0;
        coins += hasCoins;
        if (i >= 900) {
            lateSeven += letters(level) == 7;
            lateWords += words(level);
            easierLate += letters(level) < 7;
        }
        if (i > 0) {
            // Only the way up is limited: after five letters a level may have six or three, but
            // not seven.
            EXPECT_LE(letters(level), letters(Levels()[i - 1]) + 1) << level.file << " jumps by more than one letter";
        }
    }
    EXPECT_GE(lateSeven, 80) << "the late game is played on seven letters";
    EXPECT_GE(lateWords, 100 * 10) << "late levels ask for ten words or more on average";
    EXPECT_GT(easierLate, 0) << "easier levels come in between";
    // Levels of type 1 make up an eighth to a fifth of the whole, which is 125 to 200.
    EXPECT_GE(lists, 1000 / 8);
    EXPECT_LE(lists, 1000 / 5);
    EXPECT_GE(coins, 100);
}

TEST(Dictionary, HoldsThirtyThousandPlainWordsAndNoObscenity) {
    const auto lines = ReadLines(GLYPHWEAVE_TEST_DICTIONARY);
    const auto blocklist = Blocklist::Read(GLYPHWEAVE_TEST_BLOCKLIST);
    const std::regex plain("[a-z]{2,7}");
    std::set<std::string> words;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        EXPECT_TRUE(std::regex_match(line, plain)) << line;
        // Only the offensive section applies here, whereas the words of levels must avoid both
        // sections.
        EXPECT_FALSE(blocklist.offensive.Matches(line)) << line;
        words.insert(line);
    }
    // The set counts distinct words, so repeated lines do not help to reach the number.
    EXPECT_GE(words.size(), 30000u);
    for (const char* word : {"cat", "house", "garden", "colour", "color", "went", "an"}) EXPECT_TRUE(words.contains(word)) << word;
    // "nasa" and "london" would pass the pattern of plain letters, so they are looked up by name.
    for (const char* word : {"cat's", "nasa", "london"}) EXPECT_FALSE(words.contains(word)) << word;
}

}  // namespace
