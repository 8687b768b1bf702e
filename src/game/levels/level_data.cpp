/*
 * Turns a level's JSON text into a sorted word list, letters and a board, and finds words by text
 * or by cell. The work waits for first use: every property getter calls EnsureLoaded, which runs
 * ParseLevelFile at most once per level. That builds the WordData entries, sorts them and hands
 * the result to Validate; a fault at any step goes to Fail, which empties the level and keeps the
 * reason. Loading fills plain members without a lock, so one level must not be first used from two
 * threads at once. The codec at the end reads and writes a category's list of file names.
 */
#include "game/levels/level_data.h"

#include <algorithm>
#include <limits>
#include <set>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"

namespace Glyphweave {
namespace {

// Larger boards do not fit a phone's screen; the limit also keeps a broken file from asking for
// an enormous character grid.
constexpr std::int32_t kMaxBoardSide = 64;

/// Numbers are truncated toward zero and held to the 32-bit range; anything else reads as 0.
std::int32_t ReadInt(const base::Json& object, std::string_view key) {
    return base::SaturateToInt32(object.Member(key).AsInt(0));
}

/// The id may be written as a number.
std::string ReadId(const base::Json& value) {
    // The number 7 gives "7". A boolean, null or object gives "", which Validate later refuses as
    // a missing id.
    if (value.IsString()) return value.AsString();
    if (value.IsInt()) return std::to_string(value.AsInt());
    if (value.IsNumber()) return base::FormatDouble(value.AsDouble());
    return "";
}

}  // namespace

WordData::WordData(const base::Json& word, bool gridLevel)
    : Word(word.Member("word").AsString()), AwardCoins(word.Member("awardCoins").AsBool()) {
    // List words leave here with CoinIndices unset, so it may be dereferenced for grid words only.
    if (!gridLevel) return;
    IsVerticalOnBoard = word.Member("vertical").AsBool();
    BoardRowStartIndex = ReadInt(word, "rowIndex");
    BoardColStartIndex = ReadInt(word, "colIndex");
    // Offset of the last letter, since end cells are inclusive: 4 for five letters. An empty word
    // gets 0 instead of -1, so an end never lies before its start.
    const std::int32_t last = std::max(Length() - 1, 0);
    // Summed wide and held to 32 bits: a start near the limit gives an end past any board, not a
    // wrapped one.
    const auto end = [](std::int32_t start, std::int32_t length) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{start} + length,
                                                                 std::numeric_limits<std::int32_t>::max()));
    };
    // Five letters across from row 2, column 3 end at row 2, column 7; written downward they end
    // at row 6, column 3.
    BoardRowEndIndex = end(BoardRowStartIndex, IsVerticalOnBoard ? last : 0);
    BoardColEndIndex = end(BoardColStartIndex, IsVerticalOnBoard ? 0 : last);
    // Set even when the word has no coins, because Validate dereferences it for each grid word.
    CoinIndices.emplace();
    for (const auto& index : word.Member("coinIndices").Items()) {
        CoinIndices->push_back(base::SaturateToInt32(index.AsInt(0)));
    }
}

std::int32_t WordData::Length() const {
    return static_cast<std::int32_t>(base::CodePointCount(Word));
}

// A word is one cell thick, so a single box test serves both directions. For a word across row 2,
// columns 3 to 7, cell (2, 5) gives letter 2. A list word, with all its indices 0, covers just
// cell (0, 0).
std::optional<std::int32_t> WordData::LetterIndexAt(std::int32_t row, std::int32_t col) const {
    if (row < BoardRowStartIndex || row > BoardRowEndIndex || col < BoardColStartIndex || col > BoardColEndIndex) {
        return std::nullopt;
    }
    return IsVerticalOnBoard ? row - BoardRowStartIndex : col - BoardColStartIndex;
}

// Strict order, as std::sort requires: equal texts give false both ways. Lengths are compared in
// code points, so an accented letter's extra bytes don't make a word longer.
bool WordOrderLess(const std::string& a, const std::string& b) {
    const std::u32string x = base::DecodeUtf8(a), y = base::DecodeUtf8(b);
    if (x.size() != y.size()) return x.size() < y.size();
    for (std::size_t i = 0; i < x.size(); ++i) {
        const char32_t lx = base::ToLower(x[i]), ly = base::ToLower(y[i]);
        if (lx != ly) return lx < ly;
    }
    // Reached only by words equal when case is ignored; the leftmost difference in case decides,
    // so "aB" comes before "Ab".
    for (std::size_t i = 0; i < x.size(); ++i) {
        const bool lowerX = base::ToLower(x[i]) == x[i], lowerY = base::ToLower(y[i]) == y[i];
        if (lowerX != lowerY) return lowerX;
    }
    return x < y;
}

// With no source set, ParseLevelFile uses this text directly, and errors call the file "(text)".
LevelData::LevelData(std::string levelText) : text(std::move(levelText)) {}

LevelData::LevelData(std::string file, TextSource textSource, FaultReport faultReport)
    : fileName(std::move(file)), source(std::move(textSource)), report(std::move(faultReport)) {}

const std::string& LevelData::Id() {
    EnsureLoaded();
    return id;
}

LevelData::Type LevelData::LevelType() {
    EnsureLoaded();
    return levelType;
}

const std::string& LevelData::Letters() {
    EnsureLoaded();
    return letters;
}

// The list doesn't change once loaded, so references and pointers to its words hold for as long as
// the level lives.
const std::vector<WordData>& LevelData::Words() {
    EnsureLoaded();
    return words;
}

std::int32_t LevelData::BoardRows() {
    EnsureLoaded();
    return boardRows;
}

std::int32_t LevelData::BoardCols() {
    EnsureLoaded();
    return boardCols;
}

bool LevelData::IsPlayable() {
    EnsureLoaded();
    return error.empty();
}

const std::string& LevelData::Error() {
    EnsureLoaded();
    return error;
}

void LevelData::EnsureLoaded() {
    if (!isLoaded) ParseLevelFile();
}

// Callers that never ask IsPlayable then find a level without words, not a half-read one. The
// error text is never empty, which is what IsPlayable relies on.
void LevelData::Fail(const std::string& why) {
    error = "Level file " + (fileName.empty() ? std::string("(text)") : fileName) + " " + why;
    if (report) {
        report(error);
    } else {
        base::Log::Error(error);
    }
    id.clear();
    levelType = Type::Grid;
    letters.clear();
    words.clear();
    boardRows = boardCols = 0;
}

void LevelData::ParseLevelFile() {
    // Set before anything can fail, so a bad file is read and reported once, and a report callback
    // that asks for a property doesn't start a second parse.
    isLoaded = true;
    if (source) {
        std::optional<std::string> read = source(fileName);
        // The source is needed once; dropping it releases whatever it holds.
        source = nullptr;
        if (!read) return Fail("is missing");
        text = std::move(*read);
    }
    base::Json::ParseError parseError;
    const std::optional<base::Json> parsed = base::Json::Parse(text, &parseError);
    // Clearing alone would keep the buffer allocated for the level's whole life. From here on only
    // the parsed tree is read.
    text.clear();
    text.shrink_to_fit();
    if (!parsed) {
        return Fail("is not valid JSON (line " + std::to_string(parseError.line) + ", column " +
                    std::to_string(parseError.column) + ": " + parseError.message + ")");
    }
    if (!parsed->IsObject()) return Fail("does not hold a JSON object");

    id = ReadId(parsed->Member("id"));
    // The cast accepts any 32-bit value, so an unknown type such as 5 survives until Validate
    // names it in the error. Its words are read as list words meanwhile.
    levelType = static_cast<Type>(ReadInt(*parsed, "type"));
    letters = parsed->Member("letters").AsString();
    const base::Json& wordList = parsed->Member("words");
    if (!wordList.IsNull() && !wordList.IsArray()) return Fail("has \"words\" that is not a list");
    const bool grid = levelType == Type::Grid;
    for (const auto& word : wordList.Items()) {
        if (!word.IsObject()) return Fail("has a word that is not an object");
        words.emplace_back(word, grid);
    }
    // Equal words are the same word; any order of them is the same order.
    std::sort(words.begin(), words.end(), [](const WordData& a, const WordData& b) { return WordOrderLess(a.Word, b.Word); });
    if (grid) {
        boardRows = ReadInt(*parsed, "rowCount");
        boardCols = ReadInt(*parsed, "colCount");
    }
    if (const auto why = Validate()) Fail(*why);
}

// Gives the first fault found, worded to follow the file's name in Fail's message. The order
// matters: board size and word spans are checked before any cell is written.
std::optional<std::string> LevelData::Validate() const {
    if (id.empty()) return "has no \"id\"";
    if (levelType != Type::Grid && levelType != Type::List) {
        return "has the unknown \"type\" " + std::to_string(static_cast<std::int32_t>(levelType));
    }
    if (words.empty()) return "has no words";
    std::set<std::string> seen;
    for (const auto& word : words) {
        if (word.Word.empty()) return "has a word without text";
        // The level's records are keyed by the word's text, and words are looked up ignoring case.
        if (!seen.insert(base::ToLower(word.Word)).second) return "has the word \"" + word.Word + "\" twice";
    }
    // List levels stop here, as they have neither a board nor coin lists.
    if (levelType == Type::List) return std::nullopt;
    if (boardRows < 1 || boardCols < 1 || boardRows > kMaxBoardSide || boardCols > kMaxBoardSide) {
        return "has a board of " + std::to_string(boardRows) + " x " + std::to_string(boardCols) + " cells";
    }
    // A zero character marks a cell that no word has filled yet.
    std::vector<std::u32string> board(static_cast<std::size_t>(boardRows), std::u32string(static_cast<std::size_t>(boardCols), U'\0'));
    for (const auto& word : words) {
        // Letters lie between start and end, so checking these four values keeps every cell index
        // below inside the board.
        if (word.BoardRowStartIndex < 0 || word.BoardColStartIndex < 0 || word.BoardRowEndIndex >= boardRows ||
            word.BoardColEndIndex >= boardCols) {
            return "has the word \"" + word.Word + "\" outside its board";
        }
        for (const std::int32_t coin : *word.CoinIndices) {
            if (coin < 0 || coin >= word.Length()) return "has a coin outside the word \"" + word.Word + "\"";
        }
        const std::u32string letters32 = base::DecodeUtf8(word.Word);
        for (std::int32_t i = 0; i < word.Length(); ++i) {
            char32_t& cell = board[static_cast<std::size_t>(word.RowOf(i))][static_cast<std::size_t>(word.ColOf(i))];
            const char32_t letter = letters32[static_cast<std::size_t>(i)];
            // "CAT" across and "TOP" down may share their T. Case counts here, unlike in the check
            // for repeated words: "t" over "T" is refused.
            if (cell != U'\0' && cell != letter) return "has crossing words that disagree on a letter of \"" + word.Word + "\"";
            cell = letter;
        }
    }
    return std::nullopt;
}

// Validate refuses words that differ only in case, so at most one can match. Null when none does,
// as on a level that failed to load.
const WordData* LevelData::GetLevelWordData(std::string_view word) {
    const std::string wanted = base::ToLower(word);
    for (const auto& candidate : Words()) {
        if (base::ToLower(candidate.Word) == wanted) return &candidate;
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool vertical, std::int32_t row, std::int32_t col) {
    for (const auto& candidate : Words()) {
        if (candidate.IsVerticalOnBoard == vertical && candidate.LetterIndexAt(row, col)) return &candidate;
    }
    return nullptr;
}

// Where words cross, the earlier in sorted order wins, so the shorter of two unequal lengths. An
// index of 0 is also a word's first letter; only the returned pointer tells whether a word was
// found.
const WordData* LevelData::GetLevelWordData(std::int32_t row, std::int32_t col, std::int32_t& letterIndex) {
    letterIndex = 0;
    for (const auto& candidate : Words()) {
        if (const auto index = candidate.LetterIndexAt(row, col)) {
            letterIndex = *index;
            return &candidate;
        }
    }
    return nullptr;
}

void CategoryInfo::Describe(engine::TypeBuilder<CategoryInfo>& b) {
    b.Field("displayName", &CategoryInfo::displayName);
    b.Field("color", &CategoryInfo::color);
    b.Field("levelFiles", &CategoryInfo::levelFiles);
}

void PackInfo::Describe(engine::TypeBuilder<PackInfo>& b) {
    b.Field("categoryInfos", &PackInfo::categoryInfos);
}

}  // namespace Glyphweave

namespace engine {

// Anything but a list is reported and leaves the current names untouched; a list replaces them.
void FieldCodec<Glyphweave::FileNameList>::Read(Glyphweave::FileNameList& f, const base::Json& v, ReadContext& c) {
    if (!v.IsArray()) {
        c.Error("expected a list");
        return;
    }
    f.clear();
    for (std::size_t i = 0; i < v.Size(); ++i) {
        const base::Json& name = v.At(i);
        if (name.IsString()) {
            f.push_back(name.AsString());
        } else {
            // A name of another kind keeps its place, so that the places of those after it hold.
            c.place.push_back("[" + std::to_string(i) + "]");
            // The index is on the place stack only while the error is raised. For ["a.json", 7,
            // "b.json"] the error is placed at [1] and the result has three names, the middle one
            // empty.
            c.Error("expected a text");
            c.place.pop_back();
            f.push_back("");
        }
    }
}

base::Json FieldCodec<Glyphweave::FileNameList>::Write(const Glyphweave::FileNameList& f) {
    base::Json out = base::Json::MakeArray();
    for (const std::string& name : f) out.Push(name);
    return out;
}

}  // namespace engine
