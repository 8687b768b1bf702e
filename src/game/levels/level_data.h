#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/math.h"
#include "engine/core/object.h"
#include "game/levels/file_name_list.h"

namespace Glyphweave {

class LevelData;
class LevelSaveData;

/// One target word of a level and where it lies on the board. Cells are 0-based and the end cell
/// is inclusive; on a list level every index is 0 and the word is never vertical.
class WordData {
public:
    WordData() = default;
    /// Reads a word object of a level file; a list level reads only "word" and "awardCoins".
    WordData(const base::Json& word, bool gridLevel);

    std::string Word;
    bool AwardCoins = false;
    bool IsVerticalOnBoard = false;
    std::int32_t BoardRowStartIndex = 0;
    std::int32_t BoardColStartIndex = 0;
    std::int32_t BoardRowEndIndex = 0;
    std::int32_t BoardColEndIndex = 0;
    /// Letter positions whose grid cells carry a coin; none on list levels.
    std::optional<std::vector<std::int32_t>> CoinIndices;

    /// Letters in the word: code points, not bytes.
    std::int32_t Length() const;
    /// The cell's letter position in this word, or none when the word does not cover it.
    std::optional<std::int32_t> LetterIndexAt(std::int32_t row, std::int32_t col) const;
    /// The board cell of a letter position.
    std::int32_t RowOf(std::int32_t letterIndex) const { return BoardRowStartIndex + (IsVerticalOnBoard ? letterIndex : 0); }
    std::int32_t ColOf(std::int32_t letterIndex) const { return BoardColStartIndex + (IsVerticalOnBoard ? 0 : letterIndex); }
};

/// One level of the game, made by the catalogue when the level is asked for and read from its file
/// on first use. A file that is missing or does not describe a playable level reads as a level
/// with no words and reports why.
class LevelData {
public:
    enum class Type : std::int32_t { Grid = 0, List = 1 };

    /// The text of the level file of that name; none when the file can't be read. One source can
    /// serve a whole catalogue, so that a level costs no copy of it.
    using TextSource = std::function<std::optional<std::string>(const std::string& fileName)>;
    /// Hears why a file can't be played; by default the log does.
    using FaultReport = std::function<void(const std::string& error)>;

    /// From the level's text, kept until first use.
    explicit LevelData(std::string text);
    /// From a named file, read on first use; the name appears in every error about it.
    LevelData(std::string fileName, TextSource source, FaultReport report = {});

    const std::string& Id();
    Type LevelType();
    const std::string& Letters();
    const std::vector<WordData>& Words();
    std::int32_t BoardRows();
    std::int32_t BoardCols();

    /// Whether the text has been read and parsed yet; reading any property above does it.
    bool IsLoaded() const { return isLoaded; }
    /// Parses when needed; false when the file is missing or malformed, which Error tells.
    bool IsPlayable();
    /// Why the level can't be played, naming its file; empty when it can.
    const std::string& Error();
    /// The level file's name, or "" when made from text.
    const std::string& FileName() const { return fileName; }

    /// The first word equal to the text, ignoring letter case.
    const WordData* GetLevelWordData(std::string_view word);
    /// The first word of that direction whose span holds the cell.
    const WordData* GetLevelWordData(bool vertical, std::int32_t row, std::int32_t col);
    /// The first word of either direction whose span holds the cell, and the cell's letter in it
    /// (0 when none).
    const WordData* GetLevelWordData(std::int32_t row, std::int32_t col, std::int32_t& letterIndex);

    // Place in the catalogue, set once when it is built: indices 0-based, numbers 1-based.
    std::int32_t PackIndex = 0;
    std::int32_t CategoryIndex = 0;
    std::int32_t LevelIndex = 0;
    std::int32_t GameLevelNumber = 0;
    std::int32_t PackLevelNumber = 0;
    std::int32_t CategoryLevelNumber = 0;

private:
    void EnsureLoaded();
    void ParseLevelFile();
    std::optional<std::string> Validate() const;
    void Fail(const std::string& why);

    std::string fileName;
    TextSource source;
    FaultReport report;
    std::string text;  // held from construction until parsed
    bool isLoaded = false;
    std::string error;

    std::string id;
    Type levelType = Type::Grid;
    std::string letters;
    std::vector<WordData> words;
    std::int32_t boardRows = 0;
    std::int32_t boardCols = 0;
};

/// Orders words shortest first; words of one length by the game's culture: letters ignoring case
/// first, then lower case before upper, then code points.
bool WordOrderLess(const std::string& a, const std::string& b);

/// A category of levels on the map: its title, tint and level files in play order.
struct CategoryInfo {
    std::string displayName;
    base::Color color = base::Color::White();
    /// Asset paths of the level files, with their extension ("levels/0001.json").
    FileNameList levelFiles;

    // Place in the catalogue, set when it is built; not authored. A level's own data is made by
    // the catalogue only when that level is asked for.
    std::int32_t PackIndex = 0;
    std::int32_t CategoryIndex = 0;
    std::int32_t FirstGameLevelNumber = 0;
    std::int32_t FirstPackLevelNumber = 0;

    std::int32_t LevelCount() const { return static_cast<std::int32_t>(levelFiles.size()); }
    /// The number of its last level; FirstGameLevelNumber - 1 when it has none.
    std::int32_t LastGameLevelNumber() const { return FirstGameLevelNumber + LevelCount() - 1; }

    static void Describe(engine::TypeBuilder<CategoryInfo>& b);
};

/// A pack of categories, the largest grouping of levels.
struct PackInfo {
    std::vector<CategoryInfo> categoryInfos;

    static void Describe(engine::TypeBuilder<PackInfo>& b);
};

/// The level being played: where it sits in the catalogue, its level and its in-progress record.
/// The catalogue outlives it; the record is shared with the progress service, which may drop it.
struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    std::shared_ptr<LevelData> levelData;
    std::shared_ptr<LevelSaveData> levelSaveData;
};

}  // namespace Glyphweave

namespace engine {

/// A catalogue lists its level files as a list of texts.
template <>
struct FieldCodec<Glyphweave::FileNameList> {
    static void Read(Glyphweave::FileNameList& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const Glyphweave::FileNameList& f);
};

}  // namespace engine
