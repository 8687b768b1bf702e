// A level file and the level catalogue, as the map and the board read them.

#include "base/json.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_data.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// A playable level is one the board can lay out: every letter of every word has its cell.
void CheckPlayable(Glyphweave::LevelData& level) {
    // Only a grid level has cells to look up, so for the other types the check ends once each word
    // is found by its text.
    const bool grid = level.LevelType() == Glyphweave::LevelData::Type::Grid;
    for (const auto& word : level.Words()) {
        if (level.GetLevelWordData(word.Word) == nullptr) fuzz::Fail("a word of the level is not found by its text", word.Word);
        if (!grid) continue;
        for (std::int32_t i = 0; i < word.Length(); ++i) {
            const std::int32_t row = word.RowOf(i), col = word.ColOf(i);
            if (row < 0 || col < 0 || row >= level.BoardRows() || col >= level.BoardCols()) {
                fuzz::Fail("a letter of a playable level lies outside its board", word.Word);
            }
            std::int32_t letter = -1;
            if (level.GetLevelWordData(row, col, letter) == nullptr) fuzz::Fail("a letter's cell holds no word", word.Word);
        }
    }
}

// The one fuzzed text serves as the list of packs and again as the content of each file the
// catalogue reads.
void ReadCatalogue(const std::string& text) {
    const auto document = base::Json::Parse(text);
    if (!document) return;
    auto packs = Glyphweave::LevelCatalogue::ReadPacks(*document, "fuzzed.json");
    if (!packs) return;
    Glyphweave::LevelCatalogue catalogue(std::move(*packs));
    Glyphweave::LevelFiles files;
    // The parity of the path's length decides which files exist, so some are missing and the same
    // input always takes the same course: "a.json" (6) exists, "ab.json" (7) does not.
    files.exists = [](const std::string& path) { return path.size() % 2 == 0; };
    files.read = [&text](const std::string&) { return std::optional<std::string>(text); };
    catalogue.CreateCategoryLevelDatas(files);
    const std::int32_t count = catalogue.GetGameLevelsCount();
    // A count of 3 asks for levels 0 to 4, so the lookup is also tried past the count. The limit
    // of 64 bounds the time a fuzzed count can take.
    for (std::int32_t n = 0; n <= count + 1 && n < 64; ++n) {
        if (auto level = catalogue.GetLevelData(n)) level->IsPlayable();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedApp();
    const std::string text = fuzz::Text(data, size);
    Glyphweave::LevelData level("fuzzed.json", [&text](const std::string&) { return std::optional<std::string>(text); });
    // Either outcome has a duty: a playable level must stand up to every lookup, and a refused one
    // must say why.
    if (level.IsPlayable()) CheckPlayable(level);
    else if (level.Error().empty()) fuzz::Fail("a level that can't be played gives no reason");
    ReadCatalogue(text);
    return 0;
}
