/*
 * Adapts the generic weighted picker to integer ids kept in scene data, and remembers the last id
 * dropped.
 */
#include "framework/loot/loot_drop_table.h"

namespace Vexmoor {

void GenericLootDropItem::Describe(engine::TypeBuilder<GenericLootDropItem>& b) {
    b.Field("probabilityWeight", &GenericLootDropItem::probabilityWeight);
    b.Field("ProbabilityPercent", &GenericLootDropItem::ProbabilityPercent);
}

void LootDropItem::Describe(engine::TypeBuilder<LootDropItem>& b) {
    b.Base<GenericLootDropItem>();
    b.Field("id", &LootDropItem::id);
}

void LootDropTableTemplate::Describe(engine::TypeBuilder<LootDropTableTemplate>& b) {
    b.Field("lootDropItems", &LootDropTableTemplate::lootDropItems);
}

void LootDropTable::Describe(engine::TypeBuilder<LootDropTable>& b) {
    b.Field("_lootDropTable", &LootDropTable::_lootDropTable);
}

void LootDropTable::AddLootItem(int id, float weight) {
    LootDropItem item;
    item.id = id;
    item.probabilityWeight = weight;
    _lootDropTable.lootDropItems.push_back(item);
}

void LootDropTable::RecalculateWeights() {
    // Restoring has to come first: validation derives the slices from the weights it finds, so in
    // the other order restored items would keep the empty slices they had while taken out.
    _lootDropTable.RestoreAndClearCachedWeights();
    _lootDropTable.ValidateTable();
}

std::optional<int> LootDropTable::DropItem() {
    const LootDropItem* item = _lootDropTable.PickDropItemOnce();
    if (item == nullptr) return std::nullopt;
    _lastDroppedId = item->id;
    return item->id;
}

std::optional<int> LootDropTable::DropMaxDropItem() {
    // Checked here because GetMaxDrop answers an empty table with -1, which would pass for an id.
    if (_lootDropTable.lootDropItems.empty()) return std::nullopt;
    const int id = GetMaxDrop();
    for (auto& item : _lootDropTable.lootDropItems) {
        // Every entry sharing the id is zeroed, and nothing is cached for it here. With weights 5,
        // 3 and 2 under different ids, the total falls from 10 to 5.
        if (item.id == id) item.probabilityWeight = 0;
    }
    _lastDroppedId = id;
    _lootDropTable.ValidateTable();
    return id;
}

int LootDropTable::GetMinDrop() {
    const LootDropItem* item = _lootDropTable.GetMinProbabilityItem();
    return item == nullptr ? -1 : item->id;
}

int LootDropTable::GetMaxDrop() {
    const LootDropItem* item = _lootDropTable.GetMaxProbabilityItem();
    return item == nullptr ? -1 : item->id;
}

}  // namespace Vexmoor
