#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/json.h"
#include "game/levels/level_data.h"

namespace engine {
class AssetFiles;
}

namespace Glyphweave {

/// How the catalogue reaches its level files: whether one exists, and its text. Reading waits
/// until a level is first used.
struct LevelFiles {
    std::function<bool(const std::string& path)> exists;
    std::function<std::optional<std::string>(const std::string& path)> read;

    /// The shipped assets of the running application.
    static LevelFiles FromAssets();
    /// Asset folders by name ("levels"), each with the addresses of its level files without their
    /// extension ("levels/0001"), for files of kListedExtension; files of other extensions are
    /// looked for one by one. Numbered files are kept as their numbers, so that a listing of 50,000
    /// levels holds 0.2 MB, where a list of their names held 3.2 MB.
    using Listings = std::map<std::string, FileNameSet, std::less<>>;
    static constexpr std::string_view kListedExtension = ".json";
    /// The addresses of a folder's level files.
    static FileNameSet List(const engine::AssetFiles& files, std::string_view folder);
    /// The shipped assets as seen from another thread: whether a file exists is asked there, in
    /// the listings given or in those made when a file of another folder is first asked for; the
    /// files are read through the running application when levels are first used.
    static LevelFiles FromAssets(const engine::AssetFiles& files, Listings listed = {});
};

/// A level's place in the catalogue.
struct LevelPlace {
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    std::shared_ptr<LevelData> level;
};

/// The game's levels in play order: packs, then categories within a pack, then level files within
/// a category. Building it numbers the categories and makes no level: a level's data is made when
/// it is asked for and lives while someone holds it, and its file is read when it is used, so that
/// a catalogue of 50,000 levels holds no more than their file names.
class LevelCatalogue {
public:
    LevelCatalogue() = default;
    explicit LevelCatalogue(std::vector<PackInfo> packs) : packInfos(std::move(packs)) {}

    /// The packs of a catalogue document {"packInfos": [...]}; a pack's other members (its name)
    /// are not read. Errors name the file and go to `errors` when given, else to the log; none
    /// when the document is not a catalogue.
    static std::optional<std::vector<PackInfo>> ReadPacks(const base::Json& document, std::string_view fileName,
                                                          std::vector<std::string>* errors = nullptr);
    /// The packs of a catalogue among the shipped assets ("levels/catalogue.json"); none, with an
    /// error, when it is missing or unreadable.
    static std::optional<std::vector<PackInfo>> LoadPacks(std::string_view pathWithExtension);
    static std::optional<std::vector<PackInfo>> LoadPacks(std::string_view pathWithExtension,
                                                          const engine::AssetFiles& files,
                                                          std::vector<std::string>* errors);

    /// Numbers every category and level; a file that does not exist is reported (to `errors` when
    /// given, else to the log) and keeps its place, so that the levels after it keep their numbers,
    /// but it never starts. Levels are later read through `files.read`.
    void CreateCategoryLevelDatas(const LevelFiles& files, std::vector<std::string>* errors = nullptr);

    std::vector<PackInfo>& PackInfos() { return packInfos; }
    const std::vector<PackInfo>& PackInfos() const { return packInfos; }

    /// The number of the game's last level; 0 for an empty catalogue.
    std::int32_t GetGameLevelsCount() const;
    /// None when the number is not in the catalogue.
    std::optional<LevelPlace> FindLevel(std::int32_t gameLevelNumber);
    std::shared_ptr<LevelData> GetLevelData(std::int32_t gameLevelNumber);
    std::shared_ptr<LevelData> GetLevelData(std::int32_t packIndex, std::int32_t categoryIndex, std::int32_t levelIndex);
    /// The level at that index of a category of this catalogue; the same object while it is held.
    /// None when the index is outside the category.
    std::shared_ptr<LevelData> Level(const CategoryInfo& category, std::int32_t levelIndex);
    /// The level that starting the number plays: numbers past the end play the last level.
    std::optional<LevelPlace> LevelToStart(std::int32_t gameLevelNumber);

    /// The place after the active level; false after the game's last level. The next category may
    /// be empty, and then its index 0 names no level.
    bool GetNextLevel(const ActiveLevel& active, PackInfo*& pack, CategoryInfo*& category, std::int32_t& levelIndex);
    bool IsLastLevel(const LevelData& level) const;
    /// The first level in play order with exactly that id. Reads every level file up to it.
    std::optional<LevelPlace> FindInfos(const std::string& levelId);
    /// The number of the last level in play order whose id is in the set; 0 when none is. Reads
    /// every level file.
    std::int32_t FindLastCompletedLevelNumber(const std::set<std::string>& levelIds);

    // Lock and completion against the number of the last completed level.
    static bool IsLevelLocked(const LevelData& level, std::int32_t lastCompleted);
    static bool IsLevelCompleted(const LevelData& level, std::int32_t lastCompleted);
    static bool IsCategoryLocked(const CategoryInfo& category, std::int32_t lastCompleted);
    static bool IsCategoryCompleted(const CategoryInfo& category, std::int32_t lastCompleted);
    static bool IsPackLocked(const PackInfo& pack, std::int32_t lastCompleted);
    static bool IsPackCompleted(const PackInfo& pack, std::int32_t lastCompleted);
    bool IsLastLevelInGameCompleted(std::int32_t lastCompleted) const;

    /// Levels held somewhere whose file has been read and parsed.
    std::size_t LoadedLevelCount() const;
    /// Levels whose data is held somewhere, read or not.
    std::size_t MadeLevelCount() const;

private:
    std::vector<PackInfo> packInfos;
    LevelData::TextSource read;
    /// The levels made so far, by game level number; an entry whose level has died is made again
    /// when asked for, and dropped from time to time.
    std::unordered_map<std::int32_t, std::weak_ptr<LevelData>> made;
    /// The files whose fault the log has heard: a level is made again each time it is asked for
    /// once nothing holds it, and its fault is told once. Shared with the levels, which may outlive
    /// the catalogue.
    std::shared_ptr<std::set<std::string>> faultsTold = std::make_shared<std::set<std::string>>();
    std::size_t pruneAt = 64;
};

}  // namespace Glyphweave
