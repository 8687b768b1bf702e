#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace Vexmoor {

/// An item of a weighted table: its weight and the slice of the table's range it owns.
struct GenericLootDropItem {
    /// Negative weights are reset to 0 by validation.
    float probabilityWeight = 0;
    /// Share of the total weight, in percent, as of the last validation.
    float ProbabilityPercent = 0;
    float ProbabilityRangeFrom = 0;  // not stored
    float ProbabilityRangeTo = 0;    // not stored
    /// Names the item's cached weight while it is taken out of draws; 0 when it is not.
    std::uint64_t cacheKey = 0;  // not stored
    static void Describe(engine::TypeBuilder<GenericLootDropItem>& b);
};

struct LootDropItem : GenericLootDropItem {
    int id = 0;
    static void Describe(engine::TypeBuilder<LootDropItem>& b);
};

/// A weighted random picker: a draw picks a uniform point in the total weight and gives the item
/// whose slice holds it. A drawn item can be taken out of later draws until the weights are restored.
template <typename T>
class GenericLootDropTable {
public:
    std::vector<T> lootDropItems;

    void ValidateTable() {
        if (lootDropItems.empty()) return;
        float sum = 0;
        for (auto& item : lootDropItems) {
            if (item.probabilityWeight < 0) {
                base::Log::Info("You can't have negative weight on an item. Reseting item's weight to 0.");
                item.probabilityWeight = 0;
                continue;
            }
            item.ProbabilityRangeFrom = sum;
            sum += item.probabilityWeight;
            item.ProbabilityRangeTo = sum;
        }
        probabilityTotalWeight = sum;
        for (auto& item : lootDropItems)
            item.ProbabilityPercent = sum > 0 ? item.probabilityWeight / sum * 100 : 0;
    }

    /// Draws one item from the engine's shared random source; none when the table is empty.
    T* PickLootDropItem() { return PickLootDropItemAt(engine::Random::Range(0.0f, probabilityTotalWeight)); }

    /// The draw for a given point of the range, 0 to the total weight.
    T* PickLootDropItemAt(float point) {
        const float percent = probabilityTotalWeight > 0 ? std::floor(point / probabilityTotalWeight * 100) : 0;
        _lastDropPercent = std::to_string(static_cast<long long>(percent)) + "%";
        for (auto& item : lootDropItems) {
            if (item.ProbabilityRangeFrom < point && point < item.ProbabilityRangeTo) return &item;
        }
        base::Log::Error(
            "Item couldn't be picked... Be sure that all of your active loot drop tables have assigned at least one "
            "item!");
        return lootDropItems.empty() ? nullptr : &lootDropItems.front();
    }

    /// Draws one item and takes it out of later draws; none when the table is empty.
    T* PickDropItemOnce() { return TakeOut(PickLootDropItem()); }

    void RestoreAndClearCachedWeights() {
        for (auto& item : lootDropItems) {
            const auto cached = _cachedWeghts.find(item.cacheKey);
            if (item.cacheKey == 0 || cached == _cachedWeghts.end()) continue;
            item.probabilityWeight = cached->second;
            item.cacheKey = 0;
        }
        _cachedWeghts.clear();
    }

    /// Among equal weights the first in table order; none when the table is empty.
    T* GetMinProbabilityItem() { return Extreme([](float a, float b) { return a < b; }); }
    T* GetMaxProbabilityItem() { return Extreme([](float a, float b) { return a > b; }); }

    const std::string& LastDropPercent() const { return _lastDropPercent; }
    float TotalWeight() const { return probabilityTotalWeight; }

private:
    T* TakeOut(T* item) {
        if (item == nullptr) return nullptr;
        if (item->cacheKey == 0) {
            item->cacheKey = ++lastCacheKey;
            _cachedWeghts[item->cacheKey] = item->probabilityWeight;
        }
        item->probabilityWeight = 0;
        ValidateTable();
        return item;
    }
    template <typename Better>
    T* Extreme(Better better) {
        T* found = nullptr;
        for (auto& item : lootDropItems) {
            if (found == nullptr || better(item.probabilityWeight, found->probabilityWeight)) found = &item;
        }
        return found;
    }

    std::string _lastDropPercent;
    /// Weights of the items taken out, by their cache key.
    std::map<std::uint64_t, float> _cachedWeghts;
    std::uint64_t lastCacheKey = 0;
    float probabilityTotalWeight = 0;
};

struct LootDropTableTemplate : GenericLootDropTable<LootDropItem> {
    static void Describe(engine::TypeBuilder<LootDropTableTemplate>& b);
};

/// A table of integer ids set in scene data; its slices are computed when it is created.
class LootDropTable : public engine::Component {
public:
    LootDropTableTemplate _lootDropTable;

    void OnCreated() override { _lootDropTable.ValidateTable(); }

    /// Its slice is set at the next validation.
    void AddLootItem(int id, float weight);
    /// Weights of items taken out stay cached.
    void ClearDropTable() { _lootDropTable.lootDropItems.clear(); }
    void RecalculateWeights();
    /// Draws an id and takes it out of later draws; none when the table is empty.
    std::optional<int> DropItem();
    /// Takes the id of greatest weight out for good; none when the table is empty.
    std::optional<int> DropMaxDropItem();
    /// -1 when the table is empty.
    int GetMinDrop();
    int GetMaxDrop();
    int LastDroppedId() const { return _lastDroppedId; }
    LootDropTableTemplate& Table() { return _lootDropTable; }

    static void Describe(engine::TypeBuilder<LootDropTable>& b);

private:
    int _lastDroppedId = 0;
};

}  // namespace Vexmoor
