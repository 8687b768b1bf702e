/*
 * Runs the map screen over a generated catalogue and checks what its nodes show, where it scrolls
 * and what taps and drags do, then checks a category item on a small template of its own. MapApp
 * starts the reward and skin services from MapConfigs, sets the completed levels and makes the
 * screen. Later progress reaches the nodes when the screen is shown again or the map is refreshed.
 * The tests find a node by its item index and read its state from the active flags, texts and
 * positions of its child objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/map/category_item_ui.h"
#include "game/map/map_controller.h"
#include "game/map/map_level_view.h"
#include "tests/game/views_app.h"

namespace Glyphweave::Testing {
namespace {

using engine::Object;

// The steps are spread so that each badge can be told apart: gifts at levels 3 and 5, skins at 4
// and 6. The entries of `themeItems` pair up by position with the group's `Ids`, so the first
// entry of each skin is its map icon.
std::map<std::string, std::string> MapConfigs() {
    return {{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 0},
                {"UniqueID": "Coins", "DefaultValue": 0}, {"UniqueID": "Sun", "DefaultValue": 0}, {"UniqueID": "Vip", "DefaultValue": 0}]})"},
            {"ProgressRewardsManager", R"({"RewardsSteps": [{"StepId": 3, "Rewards": [{"currencyId": "Coins", "count": 5}]},
                {"StepId": 5, "Rewards": [{"currencyId": "Coins", "count": 5}]}]})"},
            {"SkinsManager", R"({"themesEnabled": true, "_groups": [{"Ids": [{"id": "MapIcon", "skinType": "Template"},
                {"id": "Background", "skinType": "Image"}],
                "Skins": [{"name": "dawn", "themeItems": [{"ResourcePath": "Icons/dawn"}, {"ResourcePath": "art/icons/circle"}]},
                          {"name": "ember", "isLocked": true, "themeItems": [{"ResourcePath": "Icons/ember"}, {"ResourcePath": "art/icons/circle"}]},
                          {"name": "bare", "isLocked": true, "themeItems": [{"ResourcePath": ""}, {"ResourcePath": "art/icons/circle"}]}]}]})"},
            {"SkinsProgressUnlocker", R"({"SkinsProgressSteps": [{"StepID": 4, "UnlockedSkinName": "ember", "UnlockedGroupID": 0},
                {"StepID": 6, "UnlockedSkinName": "bare", "UnlockedGroupID": 0}]})"}};
}

/// The shipped map screen over a catalogue of plain levels.
struct MapApp : ViewsApp {
    Object* screen = nullptr;
    MapController* map = nullptr;
    engine::VirtualScrollList* list = nullptr;

    // The order matters: the services run and the progress is set before the screen is made, so
    // the first drawing of the nodes already has both. `completed` counts finished levels, so the
    // level to play is `completed + 1`.
    explicit MapApp(int levels = 30, std::int32_t completed = 0) : ViewsApp(MapConfigs(), levels) {
        Start<Vexmoor::Bonus::ProgressRewardsManager>("ProgressRewards");
        Start<Vexmoor::Skins::SkinsManager>("Skins");
        Start<Vexmoor::Skins::SkinsProgressUnlocker>("SkinsProgress");
        for (const char* skin : {"dawn", "ember"}) {
            // Puts together a tiny template, for ember `{"name": "icon_ember"}`. Its name is what
            // a test looks for under the badge. The skin called bare gets no such file.
            t.files.Put(std::string("assets/Icons/") + skin + ".json", std::string(R"({"name": "icon_)") + skin + "\"}");
        }
        Complete(completed);
        screen = MakeScreen("Game/MapScreen");
        // A missing screen or controller leaves the later pointers null and doesn't crash here,
        // and the map tests assert on `list` before they use it.
        map = screen ? screen->GetComponentInChildren<MapController>() : nullptr;
        list = map ? map->scrollList.Get() : nullptr;
        t.Step(2);
    }
    MapLevelView* Node(int item) {
        // Items count from 0 while levels count from 1. An item that is out of sight has no
        // object, so the result is null for it.
        Object* shown = list->ShownItem(item);
        return shown ? shown->GetComponent<MapLevelView>() : nullptr;
    }
    static bool Shown(const MapLevelView& node, const std::string& path) {
        const Object* part = node.GetObject().Find(path);
        // Looks at the part's own flag, not at its parents'. A path that doesn't exist counts as
        // not shown.
        return part != nullptr && part->ActiveSelf();
    }
    static std::string Number(const MapLevelView& node) {
        return node.GetObject().Find("LevelObject/Number")->GetComponent<engine::TextGraphic>()->GetText();
    }
};

TEST(LevelMap, TheShippedScreenResolvesAndEachNodeShowsItsLevel) {
    MapApp a(30, 0);
    ASSERT_NE(a.list, nullptr);
    EXPECT_EQ(Errors(a.t.log), std::vector<std::string>{});
    EXPECT_EQ(a.list->ItemCount(), 30);
    EXPECT_EQ(a.catalogue.LoadedLevelCount(), 0u);  // a node needs no level file read
    // One row per node, with the item's index, the number it must show and which of its parts must
    // be visible.
    struct Case {
        int item;
        const char* number;
        bool locked, player, gift, theme;
    };
    // Nothing completed: level 1 is the one to play; progress gifts wait at 3 and 5; level 4 brings a skin.
    for (const Case& c : {Case{0, "1", false, true, false, false}, Case{1, "2", true, false, false, false},
                          Case{2, "3", true, false, true, false}, Case{3, "4", true, false, false, true},
                          Case{4, "5", true, false, true, false}}) {
        MapLevelView* node = a.Node(c.item);
        ASSERT_NE(node, nullptr) << c.item;
        EXPECT_EQ(MapApp::Number(*node), c.number);
        EXPECT_EQ(node->IsLocked(), c.locked) << c.item;
        EXPECT_EQ(MapApp::Shown(*node, "LevelObject/Lock"), c.locked) << c.item;
        EXPECT_EQ(MapApp::Shown(*node, "LevelObject/LockedFill"), c.locked) << c.item;
        EXPECT_EQ(MapApp::Shown(*node, "LevelObject/OpenRing"), !c.locked) << c.item;
        EXPECT_EQ(MapApp::Shown(*node, "LevelObject/Player"), c.player) << c.item;
        EXPECT_EQ(MapApp::Shown(*node, "LevelObject/Gift"), c.gift) << c.item;
        EXPECT_EQ(MapApp::Shown(*node, "LevelObject/Theme"), c.theme) << c.item;
    }
    // Item 3 is level 4, whose step unlocks ember, so the badge must hold the one object made from
    // ember's icon template.
    const Object* icon = a.Node(3)->GetObject().Find("LevelObject/Theme/Icon");
    ASSERT_EQ(icon->ChildCount(), 1u);
    EXPECT_EQ(icon->Child(0)->Name(), "icon_ember");

    // The path pattern follows the item: one segment shown, and the x of its place in the cycle.
    const auto& xs = a.Node(0)->XPositionVariants;
    ASSERT_GE(xs.size(), 3u);
    for (int item = 0; item < 7; ++item) {
        MapLevelView* node = a.Node(item);
        ASSERT_NE(node, nullptr) << item;
        // The positions repeat after the last variant: with five of them, item 6 would take xs[1].
        EXPECT_FLOAT_EQ(node->LevelObject->LocalPosition().x, xs[static_cast<std::size_t>(item) % xs.size()]) << item;
        for (std::size_t k = 0; k < node->LineVariants.size(); ++k) {
            // Exactly one segment may be active. With three variants, item 5 shows the one at
            // index 2 and hides those at 0 and 1.
            EXPECT_EQ(node->LineVariants[k]->ActiveSelf(), k == static_cast<std::size_t>(item) % node->LineVariants.size()) << item;
        }
    }
}

TEST(LevelMap, ShowingTheMapRedrawsItAndScrollsToTheNextLevel) {
    MapApp a(300, 0);
    ASSERT_NE(a.list, nullptr);
    auto* screen = a.screen->GetComponent<Vexmoor::Words::Screen>();
    a.Complete(120);
    EXPECT_TRUE(MapApp::Shown(*a.Node(0), "LevelObject/Player"));  // stale until shown again
    screen->Show(false, true);
    a.t.Step();
    // With 120 levels done the player is at level 121, which is item 120. Item 121 is the first
    // locked one.
    MapLevelView* next = a.Node(120);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(MapApp::Shown(*next, "LevelObject/Player"));
    EXPECT_FALSE(next->IsLocked());
    EXPECT_TRUE(a.Node(121)->IsLocked());
    // The item after the player's sits 500 units below the view's top, so the player's shows above it.
    const auto* content = a.map->GetComponent<engine::ScrollRect>()->Content();
    // The items lie below the content's top at negative y, so negating gives the depth. An item at
    // depth 24200 would put the content at 23700, with that item 500 below the view's top.
    const float top = -a.Node(121)->GetObject().Rect()->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, top - 500);
    // After the last level the list's own bounds hold it at its end.
    a.Complete(300);
    // With all 300 levels done the next item would be 300, one past the last. RefreshMap must cope
    // with that and also scrolls without the screen being shown again.
    a.map->RefreshMap();
    EXPECT_NE(a.list->ShownItem(299), nullptr);
    EXPECT_EQ(a.list->ShownItem(0), nullptr);
}

TEST(LevelMap, TappingAnOpenNodeStartsItsLevelAndALockedOneDoesNothing) {
    MapApp a(30, 2);
    ASSERT_NE(a.list, nullptr);
    a.screens->Show("level", false, true);
    a.t.Step(2);
    // Two levels are done, so item 2 (level 3) is open and item 3 (level 4) is locked. The locked
    // node is tapped first, because a tap on the open one leaves the map for the game screen.
    a.TapOn(*a.Node(3)->GetObject().Find("LevelObject/Node"));
    EXPECT_TRUE(a.started.empty());
    EXPECT_EQ(a.screens->CurrentScreenId(), "level");
    a.TapOn(*a.Node(2)->GetObject().Find("LevelObject/Node"));
    EXPECT_EQ(a.started, std::vector<std::int32_t>{3});
    EXPECT_EQ(a.screens->CurrentScreenId(), "game");
}

TEST(LevelMap, ADragPlaysTheSweepAndALongMapMakesOnlyTheNodesInSight) {
    MapApp a(20000, 15000);
    ASSERT_NE(a.list, nullptr);
    a.screens->Show("level", false, true);
    a.t.Step(2);
    EXPECT_NE(a.list->ShownItem(15000), nullptr);
    EXPECT_LT(a.list->ShownCount(), 20u);
    const int made = a.list->CreatedCount();
    EXPECT_LT(made, 20);
    using Phase = platform::PointerEvent::Phase;
    for (auto [phase, y] : {std::pair{Phase::Down, 1200.0f}, {Phase::Move, 1100.0f}, {Phase::Move, 700.0f}, {Phase::Up, 700.0f}}) {
        // One event goes in per frame, so the drag arrives as a movement over several frames and
        // not as a single jump.
        a.t.input.queued.push_back(platform::PointerEvent{phase, 0, {540, y}});
        a.t.Step();
    }
    a.t.StepSeconds(2);
    // Two moves belong to one drag, so the sound must have been played once and not once per move.
    EXPECT_EQ(a.sounds->played, std::vector<std::string>{"map_sweep"});
    EXPECT_EQ(a.list->ShownItem(14990), nullptr);
    EXPECT_LE(a.list->CreatedCount(), made + 2);  // scrolled nodes are reused, not made
}

TEST(LevelMap, LeadingGapsComeFromTheShift) {
    MapApp a(30, 0);
    ASSERT_NE(a.list, nullptr);
    a.map->YShift = 2;
    a.map->RefreshMap();
    // The gap items do have objects in the list, but these are switched off. Item 2 then takes
    // level 1, so the level number is the item's index minus the shift plus 1.
    for (int item : {0, 1}) EXPECT_FALSE(a.list->ShownItem(item)->ActiveSelf()) << item;
    EXPECT_EQ(MapApp::Number(*a.Node(2)), "1");
    EXPECT_TRUE(MapApp::Shown(*a.Node(2), "LevelObject/Player"));
    // A skin without a map icon leaves the badge empty.
    a.list->MovePanelToItemIndex(7, 300);
    a.t.Step();
    MapLevelView* bare = a.Node(7);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetObject().Find("LevelObject/Theme/Icon")->ChildCount(), 0u);
}

TEST(CategoryList, AnItemShowsItsCategoryAndReportsTaps) {
    MapApp a(6, 3);
    MapGame& game = MapGame::Current();
    // Both questions are answered from the display name, so each case picks its state by name and
    // the real progress plays no part.
    game.IsCategoryLocked = [](const CategoryInfo& c) { return c.displayName == "Locked"; };
    game.IsCategoryCompleted = [](const CategoryInfo& c) { return c.displayName == "Done"; };
    // The item's fields name child objects, and the template gives each of them a child of that
    // name, so the test can read every part back by path.
    a.t.files.Put("assets/Test/Category.json", R"({"name": "Category", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "CategoryItemUI", "categoryNameText": "Name", "numberOfLevelsText": "Range", "playIcon": "Play",
         "lockedIcon": "Lock", "completedIcon": "Done", "coloredSecondGraphics": ["Tint"]}],
      "children": [{"name": "Name", "components": [{"type": "Text"}]}, {"name": "Range", "components": [{"type": "Text"}]},
                   {"name": "Play"}, {"name": "Lock"}, {"name": "Done"}, {"name": "Tint", "components": [{"type": "Image"}]}]})");
    Object* made = engine::Assets::Current().Instantiate("Test/Category");
    auto* item = made->GetComponent<CategoryItemUI>();
    PackInfo& pack = a.catalogue.PackInfos()[0];
    CategoryInfo empty{.displayName = "Empty", .color = base::Color(0.2f, 0.4f, 0.6f, 1)};
    // These are copies of a real category, so they keep its six levels while their names change.
    // `empty` has no levels at all.
    CategoryInfo locked = pack.categoryInfos[0], done = pack.categoryInfos[0];
    locked.displayName = "Locked";
    done.displayName = "Done";
    struct Case {
        const CategoryInfo* category;
        const char* range;
        bool play, lock, completed;
    };
    auto text = [&](const char* path) { return made->Find(path)->GetComponent<engine::TextGraphic>()->GetText(); };
    // At most one of the three icons shows: the lock, the completed mark, or play when neither
    // applies. The completed category comes last, which leaves the button interactable for the
    // presses below.
    for (const Case& c : {Case{&empty, "THERE ARE NO LEVELS IN THIS CATEGORY!", true, false, false},
                          Case{&locked, "Levels 1 - 6", false, true, false}, Case{&done, "Levels 1 - 6", false, false, true}}) {
        item->Setup(pack, *c.category);
        EXPECT_EQ(text("Name"), c.category->displayName);
        EXPECT_EQ(text("Range"), c.range);
        EXPECT_EQ(made->Find("Play")->ActiveSelf(), c.play) << c.category->displayName;
        EXPECT_EQ(made->Find("Lock")->ActiveSelf(), c.lock) << c.category->displayName;
        EXPECT_EQ(made->Find("Done")->ActiveSelf(), c.completed) << c.category->displayName;
        EXPECT_EQ(item->UIButton()->Interactable(), !c.lock) << c.category->displayName;
        EXPECT_EQ(made->Find("Tint")->GetComponent<engine::Graphic>()->Color(), c.category->color);
    }
    a.t.Step();
    item->UIButton()->Press();
    EXPECT_TRUE(a.t.log.Contains("[ClickableListItem] OnListItemClicked has not been set on object Category"));
    std::vector<std::int32_t> taps;
    // The item reports whatever index it was given, so 7 must come back even though no list set
    // it.
    item->Index = 7;
    item->OnListItemClicked = [&](std::int32_t index, const std::any&) { taps.push_back(index); };
    item->UIButton()->Press();
    EXPECT_EQ(taps, std::vector<std::int32_t>{7});
    Object* plain = Object::Create("Plain");
    plain->AddComponent<ClickableListItem>();
    a.t.Step();
    // Counts errors over the whole test, so one logged by an earlier step would show up here too.
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Glyphweave::Testing
