/*
 * Holds the state of one started level: found words, hint flags per word, the letter grid and the
 * count of extra words. A state is built either fresh from a level or from saved JSON, and Save
 * writes the form that the JSON constructor reads. Checking is split in two: Damage looks at the
 * shape of the JSON without knowing the level, and Misfit compares a restored state with the level
 * it is meant for. The JSON constructor itself does not compare with a level, so Misfit has to run
 * before the state is played.
 */
#include "game/progress/level_save_data.h"

#include <algorithm>

#include "base/math.h"
#include "base/text.h"
#include "framework/saves/stored_values.h"
#include "game/levels/level_data.h"

namespace Glyphweave {
namespace {

/// A saved cell: any code the grid can't hold reads as U+FFFD, which fits no level.
char32_t ReadCell(const base::Json& value) {
    const std::int64_t code = value.AsInt(0);
    // Tested before the cast, which would drop the high bits: 4294967361 would turn into 65, a
    // plausible "A".
    if (code < 0 || code > 0x10FFFF) return base::kReplacementCharacter;
    return static_cast<char32_t>(code);
}

}  // namespace

// Builds the untouched state: one unset hint flag per letter of each word and, on a grid level, a
// hidden cell wherever a word passes. Misfit uses the same constructor to learn what the grid
// should look like.
LevelSaveData::LevelSaveData(LevelData& level) {
    for (const auto& word : level.Words()) {
        hintIndicesUsed.emplace_back(word.Word, HintFlags(static_cast<std::size_t>(word.Length()), false));
    }
    // Other level types keep an empty grid, and Misfit insists on that.
    if (level.LevelType() != LevelData::Type::Grid) return;
    // A negative size is raised to 0 first, since cast to size_t it would ask for a huge grid.
    characterGrid.assign(static_cast<std::size_t>(std::max(level.BoardRows(), 0)),
                         std::vector<char32_t>(static_cast<std::size_t>(std::max(level.BoardCols(), 0)), kNoCell));
    for (const auto& word : level.Words()) {
        for (std::int32_t i = 0; i < word.Length(); ++i) {
            // A negative position becomes a very large unsigned number, so the single comparison
            // below rejects cells before the start as well as past the end.
            const auto row = static_cast<std::size_t>(word.RowOf(i)), col = static_cast<std::size_t>(word.ColOf(i));
            if (row < characterGrid.size() && col < characterGrid[row].size()) characterGrid[row][col] = kHiddenCell;
        }
    }
}

// Takes the values as they are; whether they suit the level is left to Misfit.
LevelSaveData::LevelSaveData(const base::Json& data) {
    for (const auto& word : data.Member("found_words").Items()) foundWords.push_back(word.AsString());
    for (const auto& entry : data.Member("hint_indices").Items()) {
        HintFlags flags;
        for (const auto& flag : entry.Member("value").Items()) flags.push_back(flag.AsBool());
        const std::string& key = entry.Member("key").AsString();
        // A repeated key overwrites the earlier flags, so each word keeps a single entry and the
        // entry count compared in Misfit is not inflated.
        if (HintFlags* existing = HintIndices(key)) {
            *existing = std::move(flags);
        } else {
            hintIndicesUsed.emplace_back(key, std::move(flags));
        }
    }
    // A row that is not a list reads as an empty row, which fits no grid level.
    for (const auto& row : data.Member("character_grid").Items()) {
        auto& cells = characterGrid.emplace_back();
        for (const auto& cell : row.Items()) cells.push_back(ReadCell(cell));
    }
    // A number too large for 32 bits is held at the limit and does not wrap round. A negative one
    // is kept and then refused by Misfit.
    extraWords = base::SaturateToInt32(data.Member("extra_words").AsInt(0));
}

// Returns the first damage found, its place built from the prefix: with "levels[].data" a bad word
// list is reported under "levels[].data.found_words".
std::optional<std::string> LevelSaveData::Damage(const base::Json& data, const std::string& where) {
    namespace Stored = Vexmoor::Saves::StoredValues;
    if (!data.IsObject()) return Stored::Damaged(where, data);
    const auto text = [](const base::Json& value, const std::string& field) { return Stored::Text(&value, field); };
    const auto flag = [](const base::Json& value, const std::string& field) { return Stored::Flag(&value, field); };
    // A cell holds 0, 32 or a letter's code point.
    const auto cell = [](const base::Json& value, const std::string& field) -> std::optional<std::string> {
        if (Stored::IsCount(value) && value.AsInt() <= 0x10FFFF) return std::nullopt;
        return Stored::Damaged(field, value);
    };
    // The checks nest as the data does: the grid is a list of rows and each row a list of cells.
    const auto row = [&](const base::Json& value, const std::string& field) { return Stored::List(&value, field, cell); };
    const auto hint = [&](const base::Json& value, const std::string& field) -> std::optional<std::string> {
        if (!value.IsObject()) return Stored::Damaged(field, value);
        if (auto damage = Stored::Text(value.Find("key"), field + ".key")) return damage;
        return Stored::List(value.Find("value"), field + ".value", flag);
    };
    if (auto damage = Stored::List(data.Find("found_words"), where + ".found_words", text)) return damage;
    if (auto damage = Stored::List(data.Find("hint_indices"), where + ".hint_indices", hint)) return damage;
    if (auto damage = Stored::List(data.Find("character_grid"), where + ".character_grid", row)) return damage;
    return Stored::Count(data.Find("extra_words"), where + ".extra_words");
}

// Cells are written as numbers, an "A" as 65, and hints as a list of key and value pairs, which
// keeps their order.
Vexmoor::Utils::JsonDictionary LevelSaveData::Save() const {
    using Vexmoor::Utils::JsonDictionary;
    using Vexmoor::Utils::JsonList;
    JsonList words;
    for (const auto& word : foundWords) words.emplace_back(word);
    JsonList hints;
    for (const auto& [word, flags] : hintIndicesUsed) {
        JsonList values;
        for (const bool flag : flags) values.emplace_back(flag);
        hints.emplace_back(JsonDictionary{{"key", word}, {"value", std::move(values)}});
    }
    JsonList grid;
    for (const auto& row : characterGrid) {
        JsonList cells;
        for (const char32_t cell : row) cells.emplace_back(static_cast<std::int64_t>(cell));
        grid.emplace_back(std::move(cells));
    }
    return {{"found_words", std::move(words)},
            {"hint_indices", std::move(hints)},
            {"character_grid", std::move(grid)},
            {"extra_words", extraWords}};
}

// True once a word is found, an extra word is counted or any hint flag is set. A fresh state has
// none of these, and the grid is not consulted.
bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty() || extraWords > 0) return true;
    return std::any_of(hintIndicesUsed.begin(), hintIndicesUsed.end(), [](const auto& entry) {
        return std::find(entry.second.begin(), entry.second.end(), true) != entry.second.end();
    });
}

bool LevelSaveData::HasFoundWord(std::string_view word) const {
    // Both sides are lowered for the comparison only, so "Cat" matches a stored "CAT" and the
    // stored spelling stays.
    const std::string wanted = base::ToLower(word);
    return std::any_of(foundWords.begin(), foundWords.end(), [&](const std::string& found) { return base::ToLower(found) == wanted; });
}

// One search for both the const and the non-const HintIndices: the constness of Record carries
// over to the returned pointer. Unlike HasFoundWord it compares the exact spelling.
template <typename Record>
auto* LevelSaveData::FindHints(Record& record, std::string_view word) {
    for (auto& [key, flags] : record.hintIndicesUsed) {
        if (key == word) return &flags;
    }
    // Both returns must have the same type for auto* to be deduced, hence the cast. The decltype
    // is not evaluated, so an empty list does no harm.
    return static_cast<decltype(&record.hintIndicesUsed.front().second)>(nullptr);
}

LevelSaveData::HintFlags* LevelSaveData::HintIndices(std::string_view word) {
    return FindHints(*this, word);
}

const LevelSaveData::HintFlags* LevelSaveData::HintIndices(std::string_view word) const {
    return FindHints(*this, word);
}

// Returns the reason as a phrase that completes the service's warning, or none when the state
// fits. The cheap count and length checks come before the cell comparison, which needs a grid of
// the right size.
std::optional<std::string> LevelSaveData::Misfit(LevelData& level) const {
    const auto& words = level.Words();
    if (extraWords < 0) return "a negative count of extra words";
    if (hintIndicesUsed.size() != words.size()) {
        return "hints for " + std::to_string(hintIndicesUsed.size()) + " words, not " + std::to_string(words.size());
    }
    for (const auto& word : words) {
        const HintFlags* flags = HintIndices(word.Word);
        if (flags == nullptr) return "no hints for the word \"" + word.Word + "\"";
        if (flags->size() != static_cast<std::size_t>(word.Length())) return "hints of another length for \"" + word.Word + "\"";
    }
    if (level.LevelType() != LevelData::Type::Grid) {
        if (!characterGrid.empty()) return "a grid on a list level";
        return std::nullopt;
    }
    // A fresh state serves as the pattern for both the size of the grid and the cells that belong
    // to no word.
    const LevelSaveData fresh(level);
    if (characterGrid.size() != fresh.characterGrid.size()) return "a grid of another size";
    for (std::size_t row = 0; row < characterGrid.size(); ++row) {
        // Saved rows can differ in length, so each is compared by itself. The last loop relies on
        // this when it uses one row and column for both grids.
        if (characterGrid[row].size() != fresh.characterGrid[row].size()) return "a grid of another size";
    }
    // Every cell must be empty where no word passes, and hidden or its word's letter where one does.
    for (const auto& word : words) {
        // Decoded so that index i picks a whole letter: "É" takes two bytes in UTF-8 but fills one
        // cell.
        const std::u32string letters = base::DecodeUtf8(word.Word);
        for (std::int32_t i = 0; i < word.Length(); ++i) {
            const char32_t cell = characterGrid[static_cast<std::size_t>(word.RowOf(i))][static_cast<std::size_t>(word.ColOf(i))];
            // For "CAT" the second cell may be hidden or "A". A cell where two words cross is
            // tested once for each of them.
            if (cell != kHiddenCell && cell != letters[static_cast<std::size_t>(i)]) return "a wrong letter in \"" + word.Word + "\"";
        }
    }
    // The loop above visits only cells on words, so a stray letter elsewhere has to be found by
    // going over the whole grid.
    for (std::size_t row = 0; row < characterGrid.size(); ++row) {
        for (std::size_t col = 0; col < characterGrid[row].size(); ++col) {
            if (fresh.characterGrid[row][col] == kNoCell && characterGrid[row][col] != kNoCell) return "a letter off the words";
        }
    }
    return std::nullopt;
}

}  // namespace Glyphweave
