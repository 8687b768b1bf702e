/*
 * Runs the skins system end to end on an in-memory app: JSON records go in as configuration,
 * services start, views are built from scene JSON, and the checks read colours, assets, the save,
 * the log and the balance. SkinsApp layers the skins services over the economy app, and ShopApp
 * adds a filled shop list on top. Restarts are played by passing one app to the constructor of the
 * next, so the save carries over. Asset loads and list rebuilds finish on later frames, so tests
 * step the app before they look. Skins are activated through static SkinsManager calls by index: 0
 * dawn, 1 meadow, 2 tide, 3 aurora, 4 dusk in group 0.
 */
#include <gtest/gtest.h>

#include "base/url.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/skins/skins_shop.h"
#include "economy/skins/skins_shop_element.h"
#include "economy/skins/skins_shop_service.h"
#include "economy/skins/theme_behaviour.h"
#include "economy/vip/vip_manager.h"
#include "engine/assets/assets.h"
#include "tests/economy/economy_app.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Testing {

using namespace Skins;
using STATUS = SkinsShopElementStatus;

/// Group 0 dresses an accent colour, a background picture, a title typeface and the shop icon;
/// group 1 exists to show that groups are independent.
constexpr const char* kSkins = R"({"themesEnabled": true, "_groups": [
  {"Ids": [{"id": "Accent", "skinType": "Color"}, {"id": "Background", "skinType": "Image"},
           {"id": "Title", "skinType": "Font"}, {"id": "ShopIcon", "skinType": "Template"}],
   "Skins": [
     {"name": "dawn", "themeItems": [{"color": "#e07a5fff"}, {"ResourcePath": "art/dawn"}, {"ResourcePath": "fonts/dawn"}, {"ResourcePath": "Icons/dawn"}]},
     {"name": "meadow", "isLocked": true, "themeItems": [{"color": "#6a994eff"}, {"ResourcePath": "art/meadow"}, {"ResourcePath": "fonts/meadow"}, {"ResourcePath": "Icons/meadow"}]},
     {"name": "tide", "isLocked": true, "themeItems": [{"color": "#457b9dff"}, {"ResourcePath": "art/tide"}, {"ResourcePath": "fonts/tide"}, {"ResourcePath": "Icons/tide"}]},
     {"name": "aurora", "isLocked": true, "themeItems": [{"color": "#9d4eddff"}, {"ResourcePath": "art/aurora"}, {"ResourcePath": "fonts/aurora"}, {"ResourcePath": "Icons/aurora"}]},
     {"name": "dusk", "isLocked": true, "themeItems": [{"color": "#7b2d26ff"}, {"ResourcePath": "art/dusk"}, {"ResourcePath": "fonts/dusk"}, {"ResourcePath": "Icons/dusk"}]}
   ]},
  {"Ids": [{"id": "Tile", "skinType": "Color"}],
   "Skins": [{"name": "plain", "themeItems": [{"color": "#ffffffff"}]}, {"name": "warm", "themeItems": [{"color": "#ffe8d6ff"}]}]}
]})";

// Prices are chosen against the starting balances of 100 Coins and 0 Vip: meadow costs exactly
// what the player has, dusk at 250 is out of reach, and aurora needs one Vip. Changing a price or
// a default balance changes what several tests prove.
constexpr const char* kShop = R"({"_skins": [
  {"SkinID": "meadow", "GroupID": 0, "CurrencyPrice": {"currencyId": "Coins", "count": 100}},
  {"SkinID": "aurora", "GroupID": 0, "CurrencyPrice": {"currencyId": "Vip", "count": 1}, "UnlockByTotalValue": true},
  {"SkinID": "dusk", "GroupID": 0, "CurrencyPrice": {"currencyId": "Coins", "count": 250}}
]})";

// Dusk is both priced in the shop and unlocked by step 9, which lets the list test check for
// duplicates. "gone" matches no skin in the groups, so step 12 exercises the missing-skin path.
constexpr const char* kSteps = R"({"SkinsProgressSteps": [
  {"StepID": 5, "UnlockedSkinName": "tide", "UnlockedGroupID": 0},
  {"StepID": 9, "UnlockedSkinName": "dusk", "UnlockedGroupID": 0},
  {"StepID": 12, "UnlockedSkinName": "gone", "UnlockedGroupID": 0}
]})";

/// Whether a colour is the 0xRRGGBB one, opaque.
bool Shows(const base::Color& c, std::uint32_t rgb) {
    // Scales the float channel back to the 0 to 255 range and allows 0.6 of a step, enough for
    // rounding but less than the distance to the next byte: 224 passes for 0xe0, while 225 does
    // not.
    auto near = [](float value, std::uint32_t byte) { return std::abs(value * 255.0f - static_cast<float>(byte)) < 0.6f; };
    // The shift binds tighter than the mask, so 0xe07a5f splits into 224, 122 and 95. Alpha must
    // be full as well, so a half-transparent match fails.
    return near(c.r, rgb >> 16 & 0xff) && near(c.g, rgb >> 8 & 0xff) && near(c.b, rgb & 0xff) && near(c.a, 255);
}

/// The skins manager with the wallet and saves; the shop's services, VIP and popups beside it.
struct SkinsApp : EconomyApp {
    // These pointers stay unset until the Start calls at the end of the constructor, so nothing
    // that runs earlier in it may read them.
    SkinsManager* skins;
    SkinsShopService* shop;
    SkinsProgressUnlocker* progress;
    UI::PopupsManager* popups;
    // Counting begins before the services start, so events raised during startup are included.
    // Tests take a reading first and compare differences instead of relying on zero.
    int activations = 0, unlocks = 0;
    // The event handlers capture this app and are subscribed under this lifetime. It is declared
    // after the counters, so it is destroyed before them.
    base::Lifetime owner;

    // With no previous app the run starts fresh; with one, its state is handed to the base class
    // and the new app continues from its save. Only the skins record can be swapped, so the shop
    // and step records may then name skins that the groups lack.
    explicit SkinsApp(const SkinsApp* previous = nullptr, const char* skinsRecord = kSkins)
        : EconomyApp({{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1},
                          {"UniqueID": "Coins", "DefaultValue": 100}, {"UniqueID": "Vip", "DefaultValue": 0}]})"},
                      {"SkinsManager", skinsRecord}, {"SkinsShopService", kShop}, {"SkinsProgressUnlocker", kSteps},
                      {"VipManager", "{}"}, {"PopupsManager", "{}"}},
                     previous) {
        // The popup's scene data has to be in place before a purchase fails, because the shop test
        // expects this popup to open then.
        t.files.Put("assets/Popups/NotEnoughCoins.json",
                    R"({"name": "NotEnoughCoins", "components": [{"type": "Popup", "PopupUniqueID": "NotEnoughCoins"}]})");
        // Each skin gets an icon template, a sprite and a font under the same addresses that the
        // ResourcePath values use, for example art/dawn. Materials are not registered here, so a
        // test that needs them adds its own.
        for (const char* name : {"dawn", "meadow", "tide", "aurora", "dusk"}) {
            t.files.Put(std::string("assets/Icons/") + name + ".json", std::string(R"({"name": "icon_)") + name + "\"}");
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->address = std::string("art/") + name;
            engine::Assets::Current().Add(sprite->address, sprite);
            auto font = std::make_shared<engine::Font>();
            font->address = std::string("fonts/") + name;
            engine::Assets::Current().Add(font->address, font);
        }
        // Subscribing ahead of the Start calls means that no activation or unlock is missed,
        // including those raised while the manager starts.
        SkinsManager::SkinActivatedEvent().Subscribe(owner, [this] { ++activations; });
        SkinsManager::SkinUnlockedEvent().Subscribe(owner, [this] { ++unlocks; });
        Start<Vip::VipManager>("Vip");
        popups = Start<UI::PopupsManager>("Popups");
        skins = Start<SkinsManager>("Skins");
        shop = Start<SkinsShopService>("SkinsShop");
        progress = Start<SkinsProgressUnlocker>("SkinsProgress");
    }

    // Gives "none" when the group has no active skin, so a failed comparison prints a readable
    // name instead of dereferencing null.
    std::string Active(int group = 0) { return skins->GetActiveSkin(group) ? skins->GetActiveSkin(group)->name : "none"; }
    /// A template of scene data made into an object now.
    engine::Object* Make(const std::string& name, const std::string& json) {
        // The file goes under assets/Test/ and is then instantiated as Test/ plus the name. Using
        // the same name twice in one app replaces the earlier scene data.
        t.files.Put("assets/Test/" + name + ".json", json);
        return engine::Assets::Current().Instantiate("Test/" + name);
    }
};

// Separates three things that are easy to mix up: whether a skin is locked, whether it is recorded
// as unlocked, and whether the unlock event fires.
TEST(Skins, LocksFollowTheFlagAndTheSaveAndUnlockingAlwaysSavesAndTells) {
    SkinsApp a;
    const int before = a.unlocks;
    struct Case {
        const char* skin;
        bool locked;
    };
    // An unknown name such as "nobody" reads as not locked, so a false result does not prove that
    // the skin exists.
    for (const Case& c : {Case{"dawn", false}, Case{"meadow", true}, Case{"tide", true}, Case{"nobody", false}}) {
        EXPECT_EQ(SkinsManager::IsSkinLocked(c.skin, 0), c.locked) << c.skin;
    }
    // An unlocked skin stays unlocked whatever the save says.
    a.skins->UnlockSkin("dawn", 0);
    EXPECT_FALSE(SkinsManager::IsSkinLocked("dawn", 0));
    a.skins->UnlockSkin("meadow", 0);
    a.skins->UnlockSkin("meadow", 0);
    EXPECT_FALSE(SkinsManager::IsSkinLocked("meadow", 0));
    // Three calls raise three events although the second meadow call had nothing left to unlock.
    // Listeners therefore have to cope with repeats.
    EXPECT_EQ(a.unlocks - before, 3);
    // Dawn is recorded even though the configuration never locked it, while the repeated meadow
    // appears once. The list keeps the order of the first unlocks.
    EXPECT_EQ(SkinsManager::SaveRecord().FindGroup(0)->UnlockedSkins, (std::vector<std::string>{"dawn", "meadow"}));
    // Unknown skins and groups change nothing.
    a.skins->UnlockSkin("nobody", 0);
    // Group 7 is not configured, and the failed unlock must not leave an empty record for it in
    // the save.
    a.skins->UnlockSkin("meadow", 7);
    EXPECT_EQ(a.unlocks - before, 3);
    EXPECT_EQ(SkinsManager::SaveRecord().FindGroup(7), nullptr);
}

TEST(Skins, ActivationShowsEveryViewAgainRequestsNoSaveAndKeepsGroupsApart) {
    SkinsApp a;
    // Writes the save up front so that there is a file to compare with after the activation.
    a.saves->Save(true);
    auto* accent = a.Make("accent", R"({"components": [{"type": "Image"}, {"type": "ThemeColorBehaviour", "id": "Accent"}]})");
    auto* tile = a.Make("tile", R"({"components": [{"type": "Text"}, {"type": "ThemeColorBehaviour", "id": "Tile", "_groupID": 1}]})");
    EXPECT_TRUE(Shows(accent->GetComponent<engine::Image>()->Color(), 0xe07a5f));
    const std::string saved = a.t.files.ReadFile("save.json").value_or("");
    ASSERT_FALSE(saved.empty());
    const int before = a.activations;
    // Tide is still locked here and is activated all the same: SetActiveSkin does not test the
    // lock, so callers that care have to check it themselves.
    SkinsManager::SetActiveSkin(2, 0);
    EXPECT_EQ(a.activations - before, 1);
    EXPECT_TRUE(Shows(accent->GetComponent<engine::Image>()->Color(), 0x457b9d));
    // The tile belongs to group 1 and keeps the white of "plain", although activation in group 0
    // makes all views show themselves again.
    EXPECT_TRUE(Shows(tile->GetComponent<engine::Text>()->Color(), 0xffffff));
    EXPECT_EQ(a.Active(1), "plain");
    // Lets time pass so that a save requested by the activation would show up as a changed file.
    a.Pass(2);
    EXPECT_EQ(a.t.files.ReadFile("save.json").value_or(""), saved);
    // Skins outside the group are refused; the index stays.
    SkinsManager::SetActiveSkin(9, 0);
    // Group 0 has five skins, so valid indexes run from 0 to 4. This covers the negative side, the
    // call above the far side, and the next one the overload that takes a name.
    SkinsManager::SetActiveSkin(-1, 0);
    a.skins->SetActiveSkin("nobody", 0);
    EXPECT_EQ(a.Active(), "tide");
    EXPECT_EQ(a.activations - before, 1);
}

TEST(Skins, ABoughtAndChosenSkinIsStillActiveAfterARestart) {
    auto first = std::make_unique<SkinsApp>();
    auto* list = first->Make("shop", R"({"children": [{"name": "Content"}],
        "components": [{"type": "SkinsShop", "_contentContainer": "Content", "_contentItemTemplate": "Test/element"}]})");
    // The element template is stored only after the list object was made, which is why the list is
    // refreshed by hand on the next line before the frame step.
    first->t.files.Put("assets/Test/element.json", R"({"components": [{"type": "Button"}, {"type": "SkinsShopElement"}]})");
    list->GetComponent<SkinsShop>()->Refresh();
    first->t.Step();
    SkinsShopElement* meadow = nullptr;
    std::vector<SkinsShopElement*> elements;
    list->GetComponentsInChildren(elements);
    for (auto* e : elements) {
        // Destroyed elements can still be found among the children, and an element may have no
        // skin at all, as with the step that unlocks "gone". Both are passed over before the name
        // is read.
        if (!e->IsDestroyed() && e->Skin() && e->Skin()->name == "meadow") meadow = e;
    }
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->Status(), STATUS::LockedCurrency);
    // One tap pays, unlocks and activates: 100 Coins minus a price of 100 leaves 0, so a balance
    // equal to the price is enough.
    meadow->OnButtonClick();
    EXPECT_EQ(first->Balance(CURRENCY::Coins), 0);  // the price equalled the balance
    EXPECT_EQ(first->Active(), "meadow");
    first->Pass(1);
    first->t.Quit();

    // The first app is still alive here because the second takes its state from it. The balance of
    // 0 further down shows that the saved value wins over the default of 100.
    SkinsApp second(first.get());
    EXPECT_EQ(second.Active(), "meadow");
    EXPECT_FALSE(SkinsManager::IsSkinLocked("meadow", 0));
    EXPECT_EQ(second.Balance(CURRENCY::Coins), 0);
    auto* accent = second.Make("accent", R"({"components": [{"type": "Image"}, {"type": "ThemeColorBehaviour", "id": "Accent"}]})");
    EXPECT_TRUE(Shows(accent->GetComponent<engine::Image>()->Color(), 0x6a994e));
}

TEST(Skins, ASavedSkinOrGroupThatNoLongerExistsShowsTheFirstSkinAndStaysInTheSave) {
    auto first = std::make_unique<SkinsApp>();
    // Sets dusk in group 0 and warm in group 1, both of which the reduced record no longer
    // contains.
    SkinsManager::SetActiveSkin(4, 0);
    SkinsManager::SetActiveSkin(1, 1);
    // Activation alone requests no save, so this unlock is what gets the two chosen indexes
    // written along with it.
    first->skins->UnlockSkin("dusk", 0);
    first->Pass(1);
    first->t.Quit();
    // An update removed three skins of group 0 and the whole of group 1.
    constexpr const char* kFewer = R"({"themesEnabled": true, "_groups": [
      {"Ids": [{"id": "Accent", "skinType": "Color"}],
       "Skins": [{"name": "dawn", "themeItems": [{"color": "#e07a5fff"}]}, {"name": "meadow", "themeItems": [{"color": "#6a994eff"}]}]}]})";
    auto second = std::make_unique<SkinsApp>(first.get(), kFewer);
    EXPECT_EQ(second->Active(), "dawn");
    // The stored index stays 4 while only indexes 0 and 1 exist, and the active skin falls back to
    // the first. Do not use this index to look into the skin list without checking its range.
    EXPECT_EQ(second->skins->GetActiveSkinIndex(0), 4);
    auto* accent = second->Make("accent", R"({"components": [{"type": "Image"}, {"type": "ThemeColorBehaviour", "id": "Accent"}]})");
    EXPECT_TRUE(Shows(accent->GetComponent<engine::Image>()->Color(), 0xe07a5f));
    // Without a write during this run the old file would simply survive untouched. The added coin
    // forces the document out again, so the third app proves that the unknown skin and group are
    // kept through a rewrite.
    second->wallet->AddCurrency(CURRENCY::Coins, 1, REASON::Cheat, "", PLACE::Game);  // some write of the document
    second->Pass(1);
    second->t.Quit();

    // The full record is back, and with it the choices made in the first run, including that of
    // group 1, which was absent in between.
    SkinsApp third(second.get());
    EXPECT_EQ(third.Active(), "dusk");
    EXPECT_EQ(third.Active(1), "warm");
    EXPECT_FALSE(SkinsManager::IsSkinLocked("dusk", 0));
}

TEST(Skins, TheOlderSaveFormUnlocksItsNamesInTheFirstGroupOnce) {
    auto first = std::make_unique<SkinsApp>();
    first->Pass(1);
    first->t.Quit();
    std::string save = first->t.files.ReadFile("save.json").value_or("");
    // The older form in place of the record, escaped as every plain record is.
    auto json = base::Json::Parse(save);
    // Stops here if the save has another layout, since the assignment below would otherwise create
    // the key and the test would exercise a document the game never wrote.
    ASSERT_TRUE(json && json->Contains("theme_manager")) << save;
    (*json)["theme_manager"]["theme_manager"] = base::UrlEscape(R"({"unlocked_themes":["tide","tide","meadow"]})");
    // The edited document replaces the file in the first app's storage, from which the second app
    // is then built.
    first->t.files.WriteFileAtomic("save.json", json->Dump());
    SkinsApp second(first.get());
    EXPECT_FALSE(SkinsManager::IsSkinLocked("tide", 0));
    EXPECT_FALSE(SkinsManager::IsSkinLocked("meadow", 0));
    EXPECT_TRUE(SkinsManager::IsSkinLocked("aurora", 0));
    // The old list named tide twice; it is carried over once, with the order kept.
    EXPECT_EQ(SkinsManager::SaveRecord().FindGroup(0)->UnlockedSkins, (std::vector<std::string>{"tide", "meadow"}));
}

TEST(ThemedViews, AViewEnabledBeforeTheRegistryWaitsSilentlyForTheNextActivation) {
    // Uses the plain economy app so that the skins record is present but no SkinsManager has
    // started yet.
    EconomyApp a(std::map<std::string, std::string>{{"SkinsManager", kSkins}});
    auto* early = engine::Object::Create("Early");
    // The object is kept inactive while its parts are added, so the view already has its id when
    // it is first enabled.
    early->SetActive(false);
    early->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
    early->AddComponent<ThemeColorBehaviour>()->ID("Accent");
    early->SetActive(true);
    a.t.Step();
    EXPECT_TRUE(Shows(early->GetComponent<engine::Image>()->Color(), 0x000000));
    // Being enabled without a manager is a normal state for a view and must not be logged as an
    // error.
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 0);
    a.Start<SkinsManager>("Skins");
    SkinsManager::SetActiveSkin(1, 1);  // any group's activation shows every view
    EXPECT_TRUE(Shows(early->GetComponent<engine::Image>()->Color(), 0xe07a5f));
}

TEST(ThemedViews, PicturesLoadOnALaterFrameAndOnlyTheLastChangeLands) {
    SkinsApp a;
    auto* bg = a.Make("bg", R"({"components": [{"type": "Image"},
        {"type": "ThemeImageBehaviour", "id": "Background", "_cachePreloadedAssets": true}]})");
    auto* image = bg->GetComponent<engine::Image>();
    // The sprite is already registered, yet the view does not show it in the same call: the load
    // completes on the next step.
    EXPECT_EQ(image->GetSprite(), nullptr);
    a.t.Step();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->address, "art/dawn");
    // Two changes within a frame: the first load is dropped, the second shown.
    SkinsManager::SetActiveSkin(1, 0);
    SkinsManager::SetActiveSkin(2, 0);
    // Three steps leave enough frames for the dropped meadow load to arrive late and overwrite
    // tide, if it were not cancelled.
    a.t.Step(3);
    EXPECT_EQ(image->GetSprite()->address, "art/tide");
    // The override form leaves the image's own picture alone.
    auto* over = a.Make("over", R"({"components": [{"type": "Image"}, {"type": "ThemeImageBehaviour", "id": "Background", "_override": true}]})");
    a.t.Step();
    EXPECT_EQ(over->GetComponent<engine::Image>()->GetSprite(), nullptr);
    ASSERT_NE(over->GetComponent<engine::Image>()->GetOverrideSprite(), nullptr);
    EXPECT_EQ(over->GetComponent<engine::Image>()->GetOverrideSprite()->address, "art/tide");
    ThemeItem* tide = a.skins->GetSkinItem("Background", 0);
    ASSERT_TRUE(tide->HasPreloadAsset());  // kept for the next view
    // The view does cache what it loads, but meadow's load was dropped before it finished, so
    // nothing may be stored on meadow's item.
    EXPECT_FALSE(SkinsManager::GetSkinItem("Background", 0, "meadow")->HasPreloadAsset());

    // A preview shows its skin, stays on it, and never dresses the active skin's item with it.
    auto* preview = a.Make("preview", R"({"components": [{"type": "Image"},
        {"type": "ThemeImageBehaviour", "id": "Background", "_cachePreloadedAssets": true}]})");
    a.t.Step();
    // Pins this one view to aurora. The activation of dusk that follows must reach the ordinary
    // view and pass this one by.
    preview->GetComponent<ThemeImageBehaviour>()->OvverideSkin("aurora");
    a.t.Step();
    SkinsManager::SetActiveSkin(4, 0);
    a.t.Step(2);
    EXPECT_EQ(preview->GetComponent<engine::Image>()->GetSprite()->address, "art/aurora");
    EXPECT_EQ(image->GetSprite()->address, "art/dusk");
    // The preview also has caching switched on. Its picture is stored neither on aurora's item
    // nor, as the next checks show, on the item of the active skin, where later views would pick
    // up the wrong one.
    EXPECT_FALSE(SkinsManager::GetSkinItem("Background", 0, "aurora")->HasPreloadAsset());
    const ThemeItem* dusk = a.skins->GetSkinItem("Background", 0);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<engine::Sprite>>(dusk->PreloadAsset));
    EXPECT_EQ(std::get<std::shared_ptr<engine::Sprite>>(dusk->PreloadAsset)->address, "art/dusk");
}

// A single view component dresses both the Text and the RichText beside it. Each has its own load,
// and starting the second must not drop the first, either when the view appears or after a change.
TEST(ThemedViews, BothHalvesOfTheTypefaceViewLoadWithoutCancellingEachOther) {
    SkinsApp a;
    auto* title = a.Make("title", R"({"children": [
        {"name": "Plain", "components": [{"type": "Text"}, {"type": "RichText"}, {"type": "ThemeFontBehavior", "id": "Title"}]}]})");
    a.t.Step();
    auto* plain = title->Find("Plain");
    ASSERT_NE(plain->GetComponent<engine::Text>()->GetFont(), nullptr);
    ASSERT_NE(plain->GetComponent<engine::RichText>()->GetFont(), nullptr);
    SkinsManager::SetActiveSkin(3, 0);
    a.t.Step();
    EXPECT_EQ(plain->GetComponent<engine::Text>()->GetFont()->address, "fonts/aurora");
    EXPECT_EQ(plain->GetComponent<engine::RichText>()->GetFont()->address, "fonts/aurora");
}

TEST(ThemedViews, ATemplateViewKeepsOneCopyOfTheLastSkinThroughQuickChanges) {
    SkinsApp a;
    auto* holder = a.Make("holder", R"({"components": [{"type": "ThemeTemplateBehaviour", "id": "ShopIcon", "_cachePreloadedAssets": true}]})");
    auto* view = holder->GetComponent<ThemeTemplateBehaviour>();
    a.t.Step(2);
    ASSERT_NE(view->Instance(), nullptr);
    EXPECT_EQ(view->Instance()->Name(), "icon_dawn");
    SkinsManager::SetActiveSkin(1, 0);
    SkinsManager::SetActiveSkin(2, 0);
    a.t.Step(3);
    // Both changes happen before a frame passes, so the copies for dawn and meadow have to be gone
    // and only tide's may remain.
    ASSERT_EQ(holder->ChildCount(), 1u);
    EXPECT_EQ(holder->Child(0)->Name(), "icon_tide");
    // Once cached, the next activation of that skin copies at once, and still only one copy stays.
    SkinsManager::SetActiveSkin(0, 0);
    SkinsManager::SetActiveSkin(2, 0);
    // No step comes before this check: tide's template was kept from the earlier change, so the
    // copy exists as soon as SetActiveSkin returns.
    EXPECT_EQ(view->Instance()->Name(), "icon_tide");
    a.t.Step(2);
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST(ThemedViews, WrongKindsAndMissingIdsAreReportedAndChangeNothing) {
    SkinsApp a;
    auto* wrong = a.Make("wrong", R"({"components": [{"type": "Image", "color": "#000000"},
        {"type": "ThemeColorBehaviour", "id": "Background"}]})");
    EXPECT_TRUE(a.t.log.Contains(
        "[ThemeBehaviour] The theme id \"Background\" is set to type \"Image\" but we were expecting it to be \"Color\""));
    auto* missing = a.Make("missing", R"({"components": [{"type": "Image", "color": "#000000"},
        {"type": "ThemeColorBehaviour", "id": "Nothing"}]})");
    EXPECT_TRUE(a.t.log.Contains("No theme item \"Nothing\""));
    missing->GetComponent<ThemeColorBehaviour>()->OvverideSkin("nobody");
    EXPECT_TRUE(a.t.log.Contains("ThemeBehaviour theme item=Nothing or theme=nobodynot founded"));
    // Both images start black, a colour that no skin uses, so any dressing by mistake would show.
    for (auto* o : {wrong, missing}) EXPECT_TRUE(Shows(o->GetComponent<engine::Image>()->Color(), 0x000000));
}

/// The shop's list with one element template that shows a view per state.
struct ShopApp : SkinsApp {
    engine::Object* list;
    ShopApp() {
        // The template must be stored before the list is made below, because the list builds its
        // elements from it. Each status is tied to one child object, which is what Shown reads
        // back.
        t.files.Put("assets/Test/element.json", R"({"components": [{"type": "Button"},
            {"type": "SkinsShopElement", "_iconLoader": "Icon", "_statusObjects": [
              {"Status": "Active", "Object": "Active"}, {"Status": "Unlocked", "Object": "Unlocked"},
              {"Status": "Locked", "Object": "Locked"}, {"Status": "LockedCurrency", "Object": "Price"},
              {"Status": "LockedVip", "Object": "Vip"}]}],
            "children": [{"name": "Icon", "components": [{"type": "IconLoader"}]}, {"name": "Active"}, {"name": "Unlocked"},
                         {"name": "Locked"}, {"name": "Price"}, {"name": "Vip"},
                         {"name": "Name", "components": [{"type": "Text"}, {"type": "SkinsShopElementName", "_skinsShopElement": ""}]},
                         {"name": "Level", "components": [{"type": "Text"}, {"type": "SkinsShopElementLevel", "_skinsShopElement": ""}]}]})");
        list = Make("shop", R"({"children": [{"name": "Content"}],
            "components": [{"type": "SkinsShop", "_contentContainer": "Content", "_contentItemTemplate": "Test/element"}]})");
        t.Step(2);
    }
    // A rebuilt list can still hold elements that are already marked destroyed, so both the
    // component and its object are checked. Call this again after each step instead of keeping the
    // pointers.
    std::vector<SkinsShopElement*> Elements() {
        std::vector<SkinsShopElement*> all, live;
        list->GetComponentsInChildren(all, true);
        for (auto* e : all) {
            if (!e->IsDestroyed() && !e->GetObject().IsDestroyed()) live.push_back(e);
        }
        return live;
    }
    // Gives null when no live element has the skin. Shown and the tests use the result directly,
    // so ask only for skins that are listed.
    SkinsShopElement* Element(const std::string& skin) {
        for (auto* e : Elements()) {
            if (e->Skin() && e->Skin()->name == skin) return e;
        }
        return nullptr;
    }
    /// Names of the state views shown, and whether an icon was made.
    std::string Shown(const std::string& skin) {
        // Joins all visible states, so an extra view left on gives a text such as "Active Locked"
        // and fails the comparison instead of going unnoticed.
        std::string shown;
        engine::Object& o = Element(skin)->GetObject();
        for (const char* name : {"Active", "Unlocked", "Locked", "Price", "Vip"}) {
            if (o.Find(name)->ActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
        }
        return shown + (o.Find("Icon")->ChildCount() > 0 ? " +icon" : "");
    }
};

TEST(SkinsShop, ListsEachSkinOnceInOrderWithItsStateIconAndLabels) {
    ShopApp a;
    SkinsManager::SetActiveSkin(4, 0);  // dusk is active while still locked
    a.t.Step(2);
    std::vector<std::string> order;
    // The question mark stands for an element without a skin, which is how the step for "gone"
    // ends up in the list.
    for (auto* e : a.Elements()) order.push_back(e->Skin() ? e->Skin()->name : "?");
    // VIP first, then priced, then progress; dusk comes with its price, once; "gone" has no skin.
    EXPECT_EQ(order, (std::vector<std::string>{"aurora", "meadow", "dusk", "tide", "?"}));
    struct Case {
        const char* skin;
        STATUS status;
        const char* shown;
    };
    // Dusk is locked and unpaid yet reports Active, so being active outranks the price. Tide,
    // locked behind progress, is the one case that shows no icon.
    for (const Case& c : {Case{"aurora", STATUS::LockedVip, "Vip +icon"}, Case{"meadow", STATUS::LockedCurrency, "Price +icon"},
                          Case{"dusk", STATUS::Active, "Active +icon"}, Case{"tide", STATUS::Locked, "Locked"}}) {
        EXPECT_EQ(a.Element(c.skin)->Status(), c.status) << c.skin;
        EXPECT_EQ(a.Shown(c.skin), c.shown) << c.skin;
    }
    EXPECT_EQ(a.Element("tide")->GetObject().Find("Level")->GetComponent<engine::Text>()->GetText(), "CompleteLevel 5");
    // Meadow has no progress step, so its label carries the -1 that GetStepIDForSkin returns for
    // such skins.
    EXPECT_EQ(a.Element("meadow")->GetObject().Find("Level")->GetComponent<engine::Text>()->GetText(), "CompleteLevel -1");
    EXPECT_EQ(a.Element("meadow")->GetObject().Find("Name")->GetComponent<engine::Text>()->GetText(), "meadow");
}

TEST(SkinsShop, BuyingNeedsTheFullPriceAndVipSkinsComeWithTheBalanceWithoutBeingRecorded) {
    ShopApp a;
    // Too few coins: the popup opens and nothing changes.
    a.Element("dusk")->OnButtonClick();
    // The popup needs a few frames before it counts as showing.
    a.t.Step(5);
    EXPECT_TRUE(a.popups->IsPopupShowing(POPUP::NotEnoughCoins));
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 100);
    EXPECT_TRUE(SkinsManager::IsSkinLocked("dusk", 0));
    // Not VIP: asking promotes VIP and changes nothing.
    a.Element("aurora")->OnButtonClick();
    EXPECT_EQ(a.Active(), "dawn");
    // VIP: the state is fixed when listed, and the tap tests the balance again.
    a.wallet->SetCurrencyBalance(CURRENCY::Vip, 1, REASON::Iap, "vip", PLACE::Shop);
    EXPECT_EQ(a.Element("aurora")->Status(), STATUS::LockedVip);
    a.Element("aurora")->OnButtonClick();
    EXPECT_EQ(a.Active(), "aurora");
    // The skin is active, but its lock stays: access follows from the Vip balance and is not
    // stored as an unlock.
    EXPECT_TRUE(SkinsManager::IsSkinLocked("aurora", 0));
    // The list is rebuilt after the activation, and only then does the element report its new
    // state.
    a.t.Step();
    EXPECT_EQ(a.Element("aurora")->Status(), STATUS::Active);
    // An unlocked skin is activated by a tap.
    a.skins->UnlockSkin("tide", 0);
    a.t.Step();
    EXPECT_EQ(a.Element("tide")->Status(), STATUS::Unlocked);
    a.Element("tide")->OnButtonClick();
    EXPECT_EQ(a.Active(), "tide");
}

TEST(SkinsProgress, EachStepUnlocksAndActivatesItsSkinEveryTimeItIsTaken) {
    SkinsApp a;
    std::vector<std::string> told;
    a.progress->SkinUnlokedForProgressEvent.Subscribe(a.owner, [&](const std::string& name) { told.push_back(name); });
    const int unlocks = a.unlocks, activations = a.activations;
    // Step 4 has no entry, so taking it is silent and unlocks nothing.
    a.progress->TakeStepReward(4);
    EXPECT_EQ(a.unlocks, unlocks);
    a.progress->TakeStepReward(5);
    a.progress->TakeStepReward(5);
    EXPECT_EQ(a.unlocks - unlocks, 2);
    // Taking step 5 twice unlocks and activates twice; the unlocker keeps no note of steps already
    // rewarded.
    EXPECT_EQ(a.activations - activations, 2);
    EXPECT_EQ(a.Active(), "tide");
    EXPECT_FALSE(SkinsManager::IsSkinLocked("tide", 0));
    a.progress->TakeStepReward(12);
    EXPECT_TRUE(a.t.log.Contains("SkinsProgressUnlocker: TakeStepReward not founded skin with name gone"));
    // The missing skin of step 12 is logged but not announced, so listeners receive only names
    // that exist.
    EXPECT_EQ(told, (std::vector<std::string>{"tide", "tide"}));
    EXPECT_EQ(a.progress->GetSkinForStepID(9), "dusk");
    // Steps 9 and 12 lie around 10, but the lookup wants an exact match and gives an empty name
    // otherwise.
    EXPECT_EQ(a.progress->GetSkinForStepID(10), "");
    EXPECT_EQ(a.progress->GetStepIDForSkin("dusk"), 9);
    EXPECT_EQ(a.progress->GetStepIDForSkin("meadow"), -1);
    EXPECT_EQ(SkinsManager::GetSkinItem("ShopIcon", 0, a.progress->GetSkinForStepID(9))->GetResourcesPath(), "Icons/dusk");
}

}  // namespace Vexmoor::Testing

namespace Vexmoor::Testing {

/// One group that dresses scene objects: a tint, a picture, a material and a typeface.
constexpr const char* kSceneSkins = R"({"themesEnabled": true, "_groups": [
  {"Ids": [{"id": "Tint", "skinType": "Color"}, {"id": "Picture", "skinType": "Image"},
           {"id": "Look", "skinType": "Material"}, {"id": "Title", "skinType": "Font"}],
   "Skins": [
     {"name": "dawn", "themeItems": [{"color": "#e07a5fff"}, {"ResourcePath": "art/dawn"}, {"ResourcePath": "materials/dawn"}, {"ResourcePath": "fonts/dawn"}]},
     {"name": "meadow", "themeItems": [{"color": "#6a994eff"}, {"ResourcePath": "art/meadow"}, {"ResourcePath": "materials/meadow", "preload": true}, {"ResourcePath": "fonts/meadow"}]}
   ]}
]})";

TEST(ThemedViews, SceneObjectsWearTheSkinsPictureTintMaterialAndTypeface) {
    SkinsApp a(nullptr, kSceneSkins);
    // The shared fixture registers sprites and fonts but no materials, so both are added before
    // the views ask for them.
    for (const char* name : {"dawn", "meadow"}) {
        auto material = std::make_shared<engine::Material>();
        material->address = std::string("materials/") + name;
        engine::Assets::Current().Add(material->address, material);
    }
    auto* sprite = a.Make("sprite", R"({"components": [{"type": "SpriteRenderer"},
        {"type": "ThemeSpriteRendererBehaviour", "id": "Picture", "_cachePreloadedAssets": true},
        {"type": "ThemeColorBehaviour", "id": "Tint"}, {"type": "ThemeMaterialBehaviour", "id": "Look"}]})");
    // The sign has a text mesh and no scene renderer. Its material view still dresses the mesh,
    // and the gap is reported in the log.
    auto* sign = a.Make("sign", R"({"components": [{"type": "RichTextMesh"}, {"type": "ThemeFontBehavior", "id": "Title"},
        {"type": "ThemeMaterialBehaviour", "id": "Look", "_cachePreloadedAssets": true}]})");
    a.t.Step(2);
    auto* renderer = sprite->GetComponent<engine::SpriteRenderer>();
    auto* rich = sign->GetComponent<engine::RichTextMesh>();
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->address, "art/dawn");
    EXPECT_TRUE(Shows(renderer->Color(), 0xe07a5f));
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial()->address, "materials/dawn");
    ASSERT_NE(rich->GetFont(), nullptr);
    EXPECT_EQ(rich->GetFont()->address, "fonts/dawn");
    EXPECT_EQ(rich->GetMaterial()->address, "materials/dawn");

    SkinsManager::SetActiveSkin(1, 0);
    a.t.Step(2);
    EXPECT_EQ(renderer->GetSprite()->address, "art/meadow");
    EXPECT_TRUE(Shows(renderer->Color(), 0x6a994e));
    EXPECT_EQ(renderer->GetMaterial()->address, "materials/meadow");
    EXPECT_EQ(rich->GetFont()->address, "fonts/meadow");
    EXPECT_EQ(rich->GetMaterial()->address, "materials/meadow");
    EXPECT_TRUE(a.skins->GetSkinItem("Picture", 0)->HasPreloadAsset());
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<engine::Material>>(a.skins->GetSkinItem("Look", 0)->PreloadAsset));
    // The sign is dressed twice, for dawn and again for meadow, so a count of 1 shows that the
    // report is not repeated. It also shows that nothing else in the run logged an error.
    EXPECT_EQ(a.t.log.Count(base::LogLevel::Error), 1) << "the sign has no scene renderer, which is reported once";
    EXPECT_TRUE(a.t.log.Contains("has no renderer to dress"));
}

// No view exists in this test, so a material found on the item can only come from the manager
// acting on meadow's preload flag.
TEST(ThemedViews, TheRegistryPreloadsMaterialsAsItDoesPictures) {
    EconomyApp a(std::map<std::string, std::string>{{"SkinsManager", kSceneSkins}});
    auto material = std::make_shared<engine::Material>();
    material->address = "materials/meadow";
    // The material has to be registered before the manager starts, since loading begins from
    // there.
    engine::Assets::Current().Add(material->address, material);
    a.Start<SkinsManager>("Skins");
    a.t.Step(3);
    // Binds to the slot inside the item itself, without taking a copy.
    const ThemeAsset& early = SkinsManager::GetSkinItem("Look", 0, "meadow")->PreloadAsset;
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<engine::Material>>(early));
    // Compares the pointers, so the item must hold the very material that was registered, not an
    // equal one.
    EXPECT_EQ(std::get<std::shared_ptr<engine::Material>>(early), material);
}

}  // namespace Vexmoor::Testing
