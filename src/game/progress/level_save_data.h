#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"
#include "framework/saves/json_writer.h"

namespace Glyphweave {

class LevelData;

/// The in-progress state of one started level: the words found, the letters that hints have
/// shown, the crossword's letters and the extra words found.
class LevelSaveData {
public:
    /// On the character grid: a cell that no word passes through, and a word's cell not shown yet.
    static constexpr char32_t kNoCell = 0;
    static constexpr char32_t kHiddenCell = 32;

    using HintFlags = std::vector<bool>;

    /// A fresh record for the level: nothing found, nothing hinted, every word cell hidden.
    explicit LevelSaveData(LevelData& level);
    /// A record read from its saved form; what is missing reads as empty or 0.
    explicit LevelSaveData(const base::Json& data);
    /// The first value of a saved form that no play writes, as "field: why", its field named
    /// below `where`; none when it is sound.
    static std::optional<std::string> Damage(const base::Json& data, const std::string& where);

    /// Level words as written in the level file and extra words as spelled, in the order found.
    std::vector<std::string> foundWords;
    /// One flag per letter of each level word, true where a hint has shown it; in the level's
    /// word order.
    std::vector<std::pair<std::string, HintFlags>> hintIndicesUsed;
    /// Grid levels only: rows of cells holding kNoCell, kHiddenCell or the letter shown.
    std::vector<std::vector<char32_t>> characterGrid;
    std::int32_t extraWords = 0;

    Vexmoor::Utils::JsonDictionary Save() const;
    /// True once any word is found or any letter hinted.
    bool HasChanged() const;

    /// Whether the word is among the found ones in any letter case: the same word spelled
    /// otherwise is not found again.
    bool HasFoundWord(std::string_view word) const;
    /// The hint flags of a level word; null when the record has none for it.
    HintFlags* HintIndices(std::string_view word);
    const HintFlags* HintIndices(std::string_view word) const;

    /// Why this record can't be the level's state (its grid, words or hint lists differ from the
    /// level file); none when it fits. The level must be playable.
    std::optional<std::string> Misfit(LevelData& level) const;

private:
    template <typename Record>
    static auto* FindHints(Record& record, std::string_view word);
};

}  // namespace Glyphweave
