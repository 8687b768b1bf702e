/*
 * Checks the weighted draw of LootDropTable: items go in with an id and a weight, the table lays
 * them out as ranges side by side, and a draw returns the item whose range holds a point. DropItem
 * also takes the drawn weight out of the table until RecalculateWeights puts it back, so the order
 * of these calls decides what a later total shows. Each test builds its own LootGame, so no
 * weight, last id or log line passes from one test to the next.
 */
#include "framework/loot/loot_drop_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

struct LootGame {
    LootGame() {
        RegisterFrameworkTypes(t.app->Types());
        loot = engine::Object::Create("Loot")->AddComponent<LootDropTable>();
    }
    test::TestApp t;
    LootDropTable* loot = nullptr;
};

TEST(LootDropTable, GivesEachItemTheSliceOfItsWeight) {
    LootGame game;
    game.loot->AddLootItem(10, 1);
    game.loot->AddLootItem(20, 3);
    auto& table = game.loot->Table();
    table.ValidateTable();
    // Weights 1 and 3 give the ranges 0 to 1 and 1 to 4, so the shares are 1/4 and 3/4.
    EXPECT_FLOAT_EQ(table.TotalWeight(), 4);
    EXPECT_FLOAT_EQ(table.lootDropItems[0].ProbabilityRangeTo, 1);
    EXPECT_FLOAT_EQ(table.lootDropItems[1].ProbabilityRangeFrom, 1);
    EXPECT_FLOAT_EQ(table.lootDropItems[0].ProbabilityPercent, 25);
    EXPECT_FLOAT_EQ(table.lootDropItems[1].ProbabilityPercent, 75);

    // The percent is the point over the total of 4, with the fraction dropped: 0.5 / 4 is 12.5 and
    // reads "12%". Both ends of a range are outside it, so 0, 1 and 4 hit no item. Such a point
    // logs the error and falls back to the first item, which is why 4 gives item 10 and not 20.
    const struct {
        float point;
        int id;
        const char* percent;
        bool error;
    } draws[] = {{2, 20, "50%", false}, {0.5f, 10, "12%", false}, {0, 10, "0%", true}, {1, 10, "25%", true},
                 {4, 10, "100%", true}};
    for (const auto& draw : draws) {
        game.t.log.Clear();
        EXPECT_EQ(table.PickLootDropItemAt(draw.point)->id, draw.id) << draw.point;
        EXPECT_EQ(table.LastDropPercent(), draw.percent) << draw.point;
        EXPECT_EQ(game.t.log.Contains("Item couldn't be picked..."), draw.error) << draw.point;
    }
    // The shared source only ever lands in the range.
    for (int i = 0; i < 200; ++i) {
        const int id = table.PickLootDropItem()->id;
        ASSERT_TRUE(id == 10 || id == 20);
    }
}

TEST(LootDropTable, TakesDrawnItemsOutUntilTheWeightsAreRestored) {
    LootGame game;
    game.loot->AddLootItem(10, 1);
    game.loot->AddLootItem(20, 3);
    game.loot->RecalculateWeights();
    // The draws are random, so either item may come first. The test can only ask that the two
    // differ, which holds because a drawn item's weight drops to 0.
    const auto first = game.loot->DropItem();
    const auto second = game.loot->DropItem();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(game.loot->LastDroppedId(), *second);
    EXPECT_FLOAT_EQ(game.loot->Table().TotalWeight(), 0);
    game.t.log.Clear();
    EXPECT_EQ(game.loot->DropItem(), 10);  // nothing left: the error, then the first item
    EXPECT_TRUE(game.t.log.Contains("Item couldn't be picked..."));
    // Item 10 may by now have been returned twice, the last time with its weight already at 0.
    // Restoring must bring back 1 and not that 0 for the total to be 1 + 3 = 4 again.
    game.loot->RecalculateWeights();
    EXPECT_FLOAT_EQ(game.loot->Table().TotalWeight(), 4);
    EXPECT_FLOAT_EQ(game.loot->Table().lootDropItems[0].probabilityWeight, 1);  // its first weight, kept once

    // Taken out for good: not cached, so not restored.
    EXPECT_EQ(game.loot->DropMaxDropItem(), 20);
    game.loot->RecalculateWeights();
    // Item 20 took its weight of 3 with it, so only the 1 of item 10 is left.
    EXPECT_FLOAT_EQ(game.loot->Table().TotalWeight(), 1);

    // Cached weights do not pass to items added after clearing.
    game.loot->DropItem();
    game.loot->ClearDropTable();
    game.loot->AddLootItem(30, 2);
    game.loot->RecalculateWeights();
    // Item 30 now stands where item 10 stood. A total of 2 shows that the weight kept for item 10
    // was not written over it.
    EXPECT_FLOAT_EQ(game.loot->Table().TotalWeight(), 2);
}

// With no items the drops give nullopt, the table's own pick gives a null pointer and the two
// lookups give -1. Failed drops leave the last id at 0.
TEST(LootDropTable, AnEmptyTableGivesNoItem) {
    LootGame game;
    EXPECT_EQ(game.loot->DropItem(), std::nullopt);
    EXPECT_EQ(game.loot->DropMaxDropItem(), std::nullopt);
    EXPECT_EQ(game.loot->Table().PickLootDropItem(), nullptr);
    EXPECT_EQ(game.loot->GetMinDrop(), -1);
    EXPECT_EQ(game.loot->GetMaxDrop(), -1);
    EXPECT_EQ(game.loot->LastDroppedId(), 0);
}

TEST(LootDropTable, RepairsNegativeWeightsAndPrefersTheFirstOfEqualExtremes) {
    LootGame game;
    game.t.files.Put("assets/Loot.json", R"({"components": [{"type": "LootDropTable", "_lootDropTable":
        {"lootDropItems": [{"id": 1, "probabilityWeight": 5}, {"id": 2, "probabilityWeight": -2},
                           {"id": 3, "probabilityWeight": 5}, {"id": 4, "probabilityWeight": 1}]}}]})");
    auto* object = engine::Assets::Current().Instantiate("Loot");
    ASSERT_NE(object, nullptr);
    auto* loot = object->GetComponent<LootDropTable>();
    ASSERT_NE(loot, nullptr);
    // The lines are counted, not just searched, because one bad weight among four must be reported
    // exactly once.
    const auto lines = game.t.log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("You can't have negative weight on an item.") != std::string::npos;
              }),
              1);
    EXPECT_FLOAT_EQ(loot->Table().lootDropItems[1].probabilityWeight, 0);
    // The -2 became 0, so the sum is 5 + 0 + 5 + 1 = 11.
    EXPECT_FLOAT_EQ(loot->Table().TotalWeight(), 11);
    // Ids 1 and 3 tie at weight 5 and the earlier one wins. The repaired weight of 0 still counts
    // as the smallest, so the minimum is id 2 and not id 4.
    EXPECT_EQ(loot->GetMaxDrop(), 1);
    EXPECT_EQ(loot->GetMinDrop(), 2);
}

}  // namespace
}  // namespace Vexmoor::Testing
