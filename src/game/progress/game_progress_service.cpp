/*
 * Keeps the player's counts and the states of started levels, and turns them into a save record
 * and back. Load resolves the services, registers for saving and then either restores a record,
 * starts from the first level or sets up a new player. Damage judges a record without changing
 * anything, while Parse restores what is usable and drops single bad levels. Level states are
 * shared pointers, so what a caller changes in one is what Save later writes.
 */
#include "game/progress/game_progress_service.h"

#include <algorithm>

#include "base/log.h"
#include "engine/records/describe.h"
#include "framework/saves/stored_values.h"
#include "game/hints/game_balance.h"
#include "game/levels/level_data.h"

namespace Glyphweave {
namespace {

using Vexmoor::CURRENCY;
using Vexmoor::PLACE;
using Vexmoor::REASON;

namespace Stored = Vexmoor::Saves::StoredValues;

/// A damaged count reads as 0, as a missing one does: a negative level number would lock every level.
std::int32_t ReadCount(const base::Json& record, std::string_view key) {
    const base::Json* value = record.Find(key);
    return value && Stored::IsCount(*value) ? static_cast<std::int32_t>(value->AsInt()) : 0;
}

// The counts that Damage checks. The keys must stay the same as those Parse reads and Save writes.
constexpr std::string_view kCounts[] = {"game_points", "earned_sun", "last_completed_level_number"};

/// A saved level's damage, or none; its place in the record names it. One without its id or its
/// data is no damage, but has nothing to restore.
std::optional<std::string> LevelDamage(const base::Json& entry, const std::string& field) {
    if (!entry.IsObject()) return Stored::Damaged(field, entry);
    if (auto damage = Stored::Text(entry.Find("id"), field + ".id")) return damage;
    const base::Json* data = entry.Find("data");
    return data ? Glyphweave::LevelSaveData::Damage(*data, field + ".data") : std::nullopt;
}

}  // namespace

void GameProgressService::Describe(engine::TypeBuilder<GameProgressService>& b) {
    b.Base<Vexmoor::Service>();
    b.Attribute(Vexmoor::BindAsOwnClass());
    b.Inject("_currencyManager", &GameProgressService::_currencyManager);
    b.Inject("_saveService", &GameProgressService::_saveService);
}

// Three cases follow: an object is parsed, any other kind of record resets only the level number,
// and no record at all means a new player who gets the starting coins.
void GameProgressService::Load() {
    base::Log::Info("GameProgressService: Load started");
    isLoaded = true;
    // Needed before anything below: until then there is neither a save service to read from nor a
    // wallet to follow the level number.
    Vexmoor::ServiceLocator::ResolveServicesInComponent(*this);
    if (Vexmoor::Saves::ISaveService* saves = _saveService.Get()) saves->Register(*this);

    levelSaveDatas.clear();
    // Damage is handed over as the check for the record. Without a save service the result is
    // empty, which leads to the new player's branch.
    const auto record = _saveService ? _saveService->LoadChecked(SaveId(), Damage) : std::nullopt;
    if (record && record->IsObject()) {
        Parse(*record);
    } else if (record) {
        // The wallet's own record holds the coins: a broken progress record must not reset them.
        // The save service has told of it already.
        base::Log::Info("GameProgressService: the saved record is not an object; progress starts from the first level");
        SetLastCompletedLevelNumber(0);
    } else {
        const GameBalance* balance = GameBalance::Instance();
        if (balance == nullptr) base::Log::Error("GameProgressService: no GameBalance, the starting coins are the default");
        const std::int32_t coins = balance ? balance->CoinsToStart : GameBalance::kDefaultCoinsToStart;
        if (auto* wallet = _currencyManager.Get()) {
            wallet->SetCurrencyBalance(CURRENCY::Coins, coins, REASON::Newuser, "", PLACE::Loading);
        }
        SetLastCompletedLevelNumber(0);
    }
    base::Log::Info("GameProgressService: Load completed");
}

// Checks the version, then the counts, then the levels, and stops at the first damage. It is
// static and touches no member, so it can judge a record before any of it is taken over.
std::optional<std::string> GameProgressService::Damage(const base::Json& record) {
    if (!record.IsObject()) return Stored::Damaged("save_data_grid", record);
    // The version is not read back, but no play writes another kind of value there either.
    if (auto damage = Stored::Count(record.Find("version"), "version")) return damage;
    for (const std::string_view key : kCounts) {
        if (auto damage = Stored::Count(record.Find(key), key)) return damage;
    }
    return Stored::List(record.Find("levels"), "levels", LevelDamage);
}

void GameProgressService::Parse(const base::Json& record) {
    GamePoints = ReadCount(record, "game_points");
    EarnedSun = ReadCount(record, "earned_sun");
    // Goes through the setter so that the wallet's Level balance is brought along.
    SetLastCompletedLevelNumber(ReadCount(record, "last_completed_level_number"));
    const base::Json* levels = record.Find("levels");
    if (levels == nullptr || !levels->IsArray()) return;
    // A damaged level's state is dropped: the level starts afresh, as after a change of its file.
    for (const auto& entry : levels->Items()) {
        // Only whether there is damage matters here, so the place is given without an index and
        // the text is not used.
        if (LevelDamage(entry, "levels[]")) continue;
        const base::Json* id = entry.Find("id");
        const base::Json* data = entry.Find("data");
        // LevelDamage lets a missing id or missing data pass, so both pointers still have to be
        // tested before use.
        if (id == nullptr || data == nullptr) {
            base::Log::Info("GameProgressService: a saved level without id or data is dropped");
            continue;
        }
        // If an id occurs twice, the later entry replaces the earlier one but keeps its place.
        SetLevelSaveData(id->AsString(), std::make_shared<LevelSaveData>(*data));
    }
}

// Levels are written in list order, so the order in which they were started survives a reload.
// Each record is dereferenced, so a null must never be stored under an id.
Vexmoor::Utils::JsonDictionary GameProgressService::Save() {
    Vexmoor::Utils::JsonList levels;
    for (const auto& [id, record] : levelSaveDatas) {
        levels.emplace_back(Vexmoor::Utils::JsonDictionary{{"id", id}, {"data", record->Save()}});
    }
    return {{"version", 2},
            {"levels", std::move(levels)},
            {"game_points", GamePoints},
            {"earned_sun", EarnedSun},
            {"last_completed_level_number", lastCompletedLevelNumber}};
}

// Returns the stored object itself, not a copy; null when the level has no state.
std::shared_ptr<LevelSaveData> GameProgressService::GetLevelSaveData(const std::string& levelId) const {
    for (const auto& [id, record] : levelSaveDatas) {
        if (id == levelId) return record;
    }
    return nullptr;
}

// Playability is tested first, because both the fit check and a new state read the level's words.
// A state that does not fit is overwritten under the same id by the fresh one, so the next call
// finds the fresh one.
std::shared_ptr<LevelSaveData> GameProgressService::GetOrCreateLevelSaveData(LevelData& level) {
    if (!level.IsPlayable()) return nullptr;
    if (auto saved = GetLevelSaveData(level.Id())) {
        const auto misfit = saved->Misfit(level);
        if (!misfit) return saved;
        base::Log::Warning("GameProgressService: the saved state of level {} ({}) has {}; the level starts afresh",
                           level.Id(), level.FileName(), *misfit);
    }
    auto fresh = std::make_shared<LevelSaveData>(level);
    SetLevelSaveData(level.Id(), fresh);
    return fresh;
}

// Replacing inside the existing pair keeps one entry per id and leaves the order alone; only an
// unknown id is appended.
void GameProgressService::SetLevelSaveData(const std::string& levelId, std::shared_ptr<LevelSaveData> record) {
    for (auto& [id, existing] : levelSaveDatas) {
        if (id == levelId) {
            existing = std::move(record);
            return;
        }
    }
    levelSaveDatas.emplace_back(levelId, std::move(record));
}

void GameProgressService::RemoveLevelSaveData(const std::string& levelId) {
    std::erase_if(levelSaveDatas, [&](const auto& entry) { return entry.first == levelId; });
}

void GameProgressService::SetLastCompletedLevelNumber(std::int32_t value) {
    // An unchanged number writes nothing to the wallet: going from 7 to 8 sets Level to 8, and a
    // second 8 does nothing. Without a wallet the number is still kept.
    if (value == lastCompletedLevelNumber) return;
    lastCompletedLevelNumber = value;
    if (auto* wallet = _currencyManager.Get()) {
        wallet->SetCurrencyBalance(CURRENCY::Level, value, REASON::Project, "", PLACE::Progress);
    }
}

}  // namespace Glyphweave
