/*
 * Reads a catalogue of level packs from JSON, numbers its levels and makes LevelData objects on
 * demand. LoadPacks or ReadPacks yields the packs; CreateCategoryLevelDatas then has to run over
 * packInfos before the lookups, because it sets the level numbers, the place indices and the file
 * reader they use. Lookups by number, place or id go through Level, which shares live objects
 * through a table of weak pointers keyed by game level number. The tests for locked and completed
 * rest on one value, the number of the last completed level.
 */
#include "game/levels/level_catalogue.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "base/json_stream.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/records/describe.h"

namespace Glyphweave {

namespace {

// With a list to collect into, the message goes there and not to the log; the log is used only
// when `errors` is null.
void Report(std::vector<std::string>* errors, std::string message) {
    if (errors != nullptr) {
        errors->push_back(std::move(message));
    } else {
        base::Log::Error(message);
    }
}

}  // namespace

LevelFiles LevelFiles::FromAssets() { return FromAssets(engine::Assets::Current().Files()); }

// `given` may bring folders that are listed already; a folder found there with names in it is not
// walked again.
LevelFiles LevelFiles::FromAssets(const engine::AssetFiles& files, Listings given) {
    // Each folder is listed once, when a file in it is first asked for, in place of a look at the
    // disk for every level: a catalogue of many thousand levels starts as quickly as a short one.
    auto listed = std::make_shared<Listings>(std::move(given));
    // The listings sit behind a shared pointer, so copies of this function fill and use one cache.
    // `files` is copied into the closure, so the parameter itself need not outlive this call.
    auto exists = [listed, files](const std::string& path) {
        // The listings hold names of one extension only, so a path with another one is looked up
        // directly.
        if (!path.ends_with(kListedExtension)) return files.FindFile(path).has_value();
        // The listing is searched by address, the path without its extension but with its folder:
        // for "levels/en/0042" plus the extension, the folder is "levels/en" and the name looked
        // for is "levels/en/0042".
        const std::string_view address = std::string_view(path).substr(0, path.size() - kListedExtension.size());
        const auto slash = address.rfind('/');
        if (slash == std::string_view::npos) return files.FindFile(path).has_value();
        const std::string_view folder = address.substr(0, slash);
        auto found = listed->find(folder);
        if (found == listed->end()) found = listed->emplace(std::string(folder), List(files, folder)).first;
        // A folder that lists as empty may not be readable as a folder: its files are asked for
        // one by one rather than all reported missing.
        if (found->second.empty()) return files.FindFile(path).has_value();
        return found->second.contains(address);
    };
    // Reading goes to the assets that are current when a level is read, not to the `files` that
    // the existence check uses.
    return {std::move(exists), [](const std::string& path) { return engine::Assets::Current().ReadFile(path); }};
}

FileNameSet LevelFiles::List(const engine::AssetFiles& files, std::string_view folder) {
    FileNameSet addresses;
    files.ForEachAddress(folder, kListedExtension, [&addresses](std::string_view address) { addresses.insert(address); });
    return addresses;
}

namespace {

/// Reads a catalogue's packs one at a time, in order, so that a long catalogue can be read as it is
/// parsed. A catalogue of a thousand levels written wrong has a thousand faults of one kind: the
/// log hears of the first and of how many there are, in one line.
class PackReader {
public:
    // The context points at this object's own `faults`, so a copied or moved reader would still
    // report into the old one. The file name is kept as a view and has to outlive the reader.
    explicit PackReader(std::string_view fileName) : fileName(fileName) {
        context.file = std::string(fileName);
        context.errors = &faults;
    }

    /// Forgets the packs read so far: the list begins again.
    void Restart() {
        // The faults go with the packs, so that a list that was dropped cannot fail the one that
        // replaces it. Places count from packInfos[0] again, since they are taken from the size of
        // `packs`.
        packs.clear();
        faults.clear();
    }

    void Read(const base::Json& item) {
        static constexpr std::array<std::string_view, 1> kNotRead{"name"};
        // Must come before the pack is added, because the size is still the new pack's index: the
        // third pack is "packInfos[2]".
        context.place.push_back("packInfos[" + std::to_string(packs.size()) + "]");
        // An item that is no object still takes up a place, so the faults of later packs carry
        // their true index. The blank pack is never handed out, as the fault makes Finish return
        // nothing.
        PackInfo& pack = packs.emplace_back();
        if (item.IsObject()) {
            engine::ReadFields(engine::TypeOf<PackInfo>(), &pack, item, context, kNotRead);
        } else {
            context.Error("expected an object");
        }
        // Takes off the label pushed above, so that the next pack's place does not nest inside
        // this one.
        context.place.pop_back();
    }

    // All or nothing: one fault in any pack and no packs are returned. Both branches move the
    // reader's contents out, so this is the last call on a reader, unless Restart begins a new
    // list.
    std::optional<std::vector<PackInfo>> Finish(std::vector<std::string>* errors) {
        if (faults.empty()) {
            packs.shrink_to_fit();
            return std::move(packs);
        }
        std::string summary = std::move(faults.front());
        // With 1000 faults the line holds the text of the first and "(and 999 more faults in …)";
        // a single fault is reported without the addition.
        if (faults.size() > 1) summary += fmt::format(" (and {} more faults in {})", faults.size() - 1, fileName);
        Report(errors, std::move(summary));
        return std::nullopt;
    }

private:
    std::string_view fileName;
    std::vector<PackInfo> packs;
    std::vector<std::string> faults;
    engine::ReadContext context;
};

bool HasPackList(const base::Json& document, std::string_view fileName, std::vector<std::string>* errors) {
    const base::Json* packs = document.Find("packInfos");
    if (packs != nullptr && packs->IsArray()) return true;
    Report(errors, fmt::format("Level catalogue {} has no list \"packInfos\"", fileName));
    return false;
}

}  // namespace

std::optional<std::vector<PackInfo>> LevelCatalogue::ReadPacks(const base::Json& document, std::string_view fileName,
                                                               std::vector<std::string>* errors) {
    // Once this has passed, the Find below cannot return null.
    if (!HasPackList(document, fileName, errors)) return std::nullopt;
    PackReader reader(fileName);
    for (const base::Json& item : document.Find("packInfos")->Items()) reader.Read(item);
    return reader.Finish(errors);
}

std::optional<std::vector<PackInfo>> LevelCatalogue::LoadPacks(std::string_view pathWithExtension) {
    return LoadPacks(pathWithExtension, engine::Assets::Current().Files(), nullptr);
}

std::optional<std::vector<PackInfo>> LevelCatalogue::LoadPacks(std::string_view pathWithExtension,
                                                               const engine::AssetFiles& files,
                                                               std::vector<std::string>* errors) {
    std::optional<std::string> text = files.ReadFile(pathWithExtension);
    if (!text) {
        Report(errors, fmt::format("Level catalogue {} is missing", pathWithExtension));
        return std::nullopt;
    }
    // A catalogue of many thousand levels is megabytes of text, and as one tree several times
    // more: each pack is read as soon as it is parsed, and its tree goes.
    PackReader reader(pathWithExtension);
    // The parser drives the reader through these two calls, so by the time ParseJsonStreamed
    // returns the packs are already in `reader`, not yet checked for faults.
    const base::JsonListReader packs{[&reader] { reader.Restart(); },
                                       [&reader](base::Json pack) { reader.Read(pack); }};
    base::Json::ParseError error;
    const std::optional<base::Json> document = base::ParseJsonStreamed(*text, "packInfos", packs, &error);
    // Lets go of the raw text here, so that it is not held beside the finished packs until the
    // function returns.
    text.reset();
    // Broken JSON is reported ahead of any fault in the packs. Packs read before the break are
    // dropped with the reader, so a file that is cut short never yields half a catalogue.
    if (!document) {
        Report(errors, fmt::format("Level catalogue {} is not valid JSON (line {}, column {}: {})", pathWithExtension,
                                   error.line, error.column, error.message));
        return std::nullopt;
    }
    if (!HasPackList(*document, pathWithExtension, errors)) return std::nullopt;
    return reader.Finish(errors);
}

// Numbers all levels in catalogue order, from 1. The game counter runs on through every pack,
// while the pack counter starts again at 1 in each. With categories of 3 and 2 levels in the first
// pack and one of 4 in the second, FirstGameLevelNumber becomes 1, 4 and 6, and
// FirstPackLevelNumber 1, 4 and 1.
void LevelCatalogue::CreateCategoryLevelDatas(const LevelFiles& files, std::vector<std::string>* errors) {
    read = files.read;
    // The table is keyed by game level number, and the numbers may now belong to other levels, so
    // Level must not find the old entries. Levels still held elsewhere live on, but are no longer
    // shared from here.
    made.clear();
    std::int32_t gameCounter = 1;
    for (std::size_t i = 0; i < packInfos.size(); ++i) {
        std::int32_t packCounter = 1;
        auto& categories = packInfos[i].categoryInfos;
        for (std::size_t j = 0; j < categories.size(); ++j) {
            CategoryInfo& category = categories[j];
            for (const std::string& path : category.levelFiles) {
                // A missing file is only reported. Its name stays in the list, so the places of
                // the names after it do not shift.
                if (!files.exists(path)) Report(errors, "Null level file in category: " + category.displayName);
            }
            // Read from the catalogue, the list has room to grow; it is kept for as long as the game runs.
            category.levelFiles.shrink_to_fit();
            category.PackIndex = static_cast<std::int32_t>(i);
            category.CategoryIndex = static_cast<std::int32_t>(j);
            category.FirstGameLevelNumber = gameCounter;
            category.FirstPackLevelNumber = packCounter;
            gameCounter += category.LevelCount();
            packCounter += category.LevelCount();
        }
    }
}

// Returns the level at that place in the category, or null when the index is out of range. While
// anyone holds the level, each call gives the same object; after the last holder lets go, the next
// call makes a new one.
std::shared_ptr<LevelData> LevelCatalogue::Level(const CategoryInfo& category, std::int32_t levelIndex) {
    if (levelIndex < 0 || levelIndex >= category.LevelCount()) return nullptr;
    const std::int32_t number = category.FirstGameLevelNumber + levelIndex;
    // Adds an empty entry when the number is new; an empty weak pointer and an expired one both
    // fail to lock and lead on to making the level.
    std::weak_ptr<LevelData>& entry = made[number];
    if (auto level = entry.lock()) return level;
    // Holds the pointer to the set of told faults rather than `this`. As the set outlasts the
    // single level, a level that is dropped and made again does not log the same error a second
    // time.
    auto tellOnce = [told = faultsTold](const std::string& error) {
        if (told->insert(error).second) base::Log::Error(error);
    };
    auto level =
        std::make_shared<LevelData>(category.levelFiles[static_cast<std::size_t>(levelIndex)], read, std::move(tellOnce));
    // With FirstGameLevelNumber 6 and FirstPackLevelNumber 1, level index 2 gets game number 8,
    // pack number 3 and category number 3.
    level->PackIndex = category.PackIndex;
    level->CategoryIndex = category.CategoryIndex;
    level->LevelIndex = levelIndex;
    level->GameLevelNumber = number;
    level->PackLevelNumber = category.FirstPackLevelNumber + levelIndex;
    level->CategoryLevelNumber = levelIndex + 1;
    // Has to be filled before the pruning below, which would otherwise take the new entry for a
    // dead one and drop it.
    entry = level;
    if (made.size() >= pruneAt) {
        // A weak entry keeps its level's storage until it goes, so the dead ones are dropped once
        // the table has doubled since the last time.
        std::erase_if(made, [](const auto& e) { return e.second.expired(); });
        // If 100 entries are left, the next pruning comes at 200. The floor of 64 keeps a small
        // table from being swept at nearly every new level.
        pruneAt = std::max<std::size_t>(64, 2 * made.size());
    }
    return level;
}

// Numbers run from 1 without a gap, so the last number of the last category that has levels is
// also the count. Empty categories at the end are passed over; a catalogue without levels gives 0.
std::int32_t LevelCatalogue::GetGameLevelsCount() const {
    for (auto pack = packInfos.rbegin(); pack != packInfos.rend(); ++pack) {
        for (auto category = pack->categoryInfos.rbegin(); category != pack->categoryInfos.rend(); ++category) {
            if (category->LevelCount() > 0) return category->LastGameLevelNumber();
        }
    }
    return 0;
}

std::optional<LevelPlace> LevelCatalogue::FindLevel(std::int32_t gameLevelNumber) {
    if (gameLevelNumber < 1) return std::nullopt;
    for (auto& pack : packInfos) {
        for (auto& category : pack.categoryInfos) {
            // Numbers rise in catalogue order, so the first category that does not end below the
            // wanted number holds it. If the categories start at 1, 4 and 6, number 5 passes the
            // first, which ends at 3, and becomes index 1 of the second.
            if (category.LevelCount() == 0 || category.LastGameLevelNumber() < gameLevelNumber) continue;
            // The pointers lead into packInfos and its category lists, so they hold only as long
            // as those vectors are left unchanged.
            return LevelPlace{&pack, &category, Level(category, gameLevelNumber - category.FirstGameLevelNumber)};
        }
    }
    return std::nullopt;
}

std::shared_ptr<LevelData> LevelCatalogue::GetLevelData(std::int32_t gameLevelNumber) {
    const auto place = FindLevel(gameLevelNumber);
    return place ? place->level : nullptr;
}

std::shared_ptr<LevelData> LevelCatalogue::GetLevelData(std::int32_t packIndex, std::int32_t categoryIndex, std::int32_t levelIndex) {
    // Pack and category are checked here because they index the vectors directly; the level index
    // is left to Level, which returns null when it is out of range.
    if (packIndex < 0 || static_cast<std::size_t>(packIndex) >= packInfos.size()) return nullptr;
    const auto& categories = packInfos[static_cast<std::size_t>(packIndex)].categoryInfos;
    if (categoryIndex < 0 || static_cast<std::size_t>(categoryIndex) >= categories.size()) return nullptr;
    return Level(categories[static_cast<std::size_t>(categoryIndex)], levelIndex);
}

std::optional<LevelPlace> LevelCatalogue::LevelToStart(std::int32_t gameLevelNumber) {
    // A number past the end starts the last level: with 9 levels, 10 becomes 9. An empty catalogue
    // brings the number down to 0 or less, which FindLevel turns away.
    return FindLevel(std::min(gameLevelNumber, GetGameLevelsCount()));
}

bool LevelCatalogue::GetNextLevel(const ActiveLevel& active, PackInfo*& pack, CategoryInfo*& category, std::int32_t& levelIndex) {
    // Cleared first and set again only on success, so each return of false leaves null, null and
    // 0.
    pack = nullptr;
    category = nullptr;
    levelIndex = 0;
    if (active.packInfo == nullptr || active.categoryInfo == nullptr || active.levelData == nullptr) return false;
    // Pack and category are found by address, not by content, so `active` has to point into this
    // catalogue's own vectors; an equal copy is not found.
    std::size_t a = 0;
    while (a < packInfos.size() && &packInfos[a] != active.packInfo) ++a;
    if (a == packInfos.size()) return false;
    std::size_t b = 0;
    auto* categories = &packInfos[a].categoryInfos;
    while (b < categories->size() && &(*categories)[b] != active.categoryInfo) ++b;
    if (b == categories->size()) return false;

    // CategoryLevelNumber counts from 1, so it is already the zero-based index of the level after
    // this one: the level at index 2 has number 3.
    auto index = static_cast<std::size_t>(active.levelData->CategoryLevelNumber);
    // Past the end of the category the search moves to the first level of the next one, and past
    // the last category to the first of the next pack. After the last pack there is nothing left
    // and the answer is false.
    if (index >= (*categories)[b].levelFiles.size()) {
        index = 0;
        ++b;
        if (b >= categories->size()) {
            b = 0;
            ++a;
            if (a >= packInfos.size()) return false;
            // The pointer still leads to the old pack's categories and must follow `a` before it
            // is used below.
            categories = &packInfos[a].categoryInfos;
            // A pack without categories has no level to go to.
            if (categories->empty()) return false;
        }
    }
    pack = &packInfos[a];
    category = &(*categories)[b];
    levelIndex = static_cast<std::int32_t>(index);
    return true;
}

// Compares the indices that Level stored in the object, not addresses, so it does not matter
// whether the table still holds the level.
bool LevelCatalogue::IsLastLevel(const LevelData& level) const {
    if (packInfos.empty()) return false;
    const auto& categories = packInfos.back().categoryInfos;
    if (categories.empty()) return false;
    return static_cast<std::size_t>(level.PackIndex) == packInfos.size() - 1 &&
           static_cast<std::size_t>(level.CategoryIndex) == categories.size() - 1 &&
           level.LevelIndex + 1 == categories.back().LevelCount();
}

std::optional<LevelPlace> LevelCatalogue::FindInfos(const std::string& levelId) {
    for (auto& pack : packInfos) {
        for (auto& category : pack.categoryInfos) {
            for (std::int32_t k = 0; k < category.LevelCount(); ++k) {
                // Each level up to the match is made, or taken from the table if still alive, to
                // ask for its id, so the cost grows with the catalogue. If two levels share an id,
                // the earlier one is returned.
                auto level = Level(category, k);
                if (level->Id() == levelId) return LevelPlace{&pack, &category, std::move(level)};
            }
        }
    }
    return std::nullopt;
}

// Returns the highest number among the given ids, or 0 when none is found. Gaps do not count: with
// the ids of levels 1, 2 and 5 the result is 5, and levels 3 and 4 then read as completed too.
std::int32_t LevelCatalogue::FindLastCompletedLevelNumber(const std::set<std::string>& levelIds) {
    std::int32_t last = 0;
    for (auto& pack : packInfos) {
        for (auto& category : pack.categoryInfos) {
            for (std::int32_t k = 0; k < category.LevelCount(); ++k) {
                const auto level = Level(category, k);
                // Levels are visited in rising order of number, so the last match is the highest
                // and no comparison is needed.
                if (levelIds.contains(level->Id())) last = level->GameLevelNumber;
            }
        }
    }
    return last;
}

bool LevelCatalogue::IsLevelLocked(const LevelData& level, std::int32_t lastCompleted) {
    // The level right after the last completed one is open: with 5 completed, 6 is open and 7 is
    // locked. With 0, only level 1 is open.
    return lastCompleted + 1 < level.GameLevelNumber;
}

bool LevelCatalogue::IsLevelCompleted(const LevelData& level, std::int32_t lastCompleted) {
    return lastCompleted >= level.GameLevelNumber;
}

bool LevelCatalogue::IsCategoryLocked(const CategoryInfo& category, std::int32_t lastCompleted) {
    // A category opens with its first level: one that starts at 6 is locked while 4 is the last
    // completed and open from 5 on. Without levels it is neither locked nor completed.
    return category.LevelCount() > 0 && lastCompleted + 1 < category.FirstGameLevelNumber;
}

bool LevelCatalogue::IsCategoryCompleted(const CategoryInfo& category, std::int32_t lastCompleted) {
    return category.LevelCount() > 0 && lastCompleted >= category.LastGameLevelNumber();
}

bool LevelCatalogue::IsPackLocked(const PackInfo& pack, std::int32_t lastCompleted) {
    // Since numbers rise through a pack, its first category decides whether it is locked and its
    // last one whether it is completed. A pack without categories is neither.
    return !pack.categoryInfos.empty() && IsCategoryLocked(pack.categoryInfos.front(), lastCompleted);
}

bool LevelCatalogue::IsPackCompleted(const PackInfo& pack, std::int32_t lastCompleted) {
    return !pack.categoryInfos.empty() && IsCategoryCompleted(pack.categoryInfos.back(), lastCompleted);
}

bool LevelCatalogue::IsLastLevelInGameCompleted(std::int32_t lastCompleted) const {
    return !packInfos.empty() && IsPackCompleted(packInfos.back(), lastCompleted);
}

std::size_t LevelCatalogue::LoadedLevelCount() const {
    return static_cast<std::size_t>(std::count_if(made.begin(), made.end(), [](const auto& entry) {
        // Locking holds the level for the length of the check, so it cannot go between the test
        // for null and IsLoaded.
        const auto level = entry.second.lock();
        return level && level->IsLoaded();
    }));
}

// Counts the levels still held somewhere. The table itself can be larger, as expired entries stay
// in it until Level next prunes.
std::size_t LevelCatalogue::MadeLevelCount() const {
    return static_cast<std::size_t>(
        std::count_if(made.begin(), made.end(), [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace Glyphweave
