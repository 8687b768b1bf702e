/*
 * Drives the developer tools through a simulated app: a test builds a SupportApp, adds a widget,
 * steps frames by hand and then reads the fake console, device, files, log or wallet to see what
 * the widget did. The two currency tests share FakeWallet, which records calls instead of keeping
 * balances. The panel tests load the developer tools as a scene, once as a developer build and
 * once as a release build, to show that the toggle answers only in the first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/image.h"
#include "engine/scene/scene_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service.h"
#include "support/developer/axis_drawer.h"
#include "support/developer/clear_all_local_cache.h"
#include "support/developer/console_currency_cheats.h"
#include "support/developer/debug_buttons.h"
#include "support/developer/debug_counters.h"
#include "support/developer/debug_switches.h"
#include "tests/support_tools/support_app.h"

namespace Vexmoor::Testing {

/// Keeps every currency it is given.
class FakeWallet : public Service, public Currency::ICurrencyManager {
public:
    struct Added {
        std::optional<CURRENCY> currency;
        std::int32_t value;
        REASON reason;
        std::string itemId;
        PLACE placement;
        // Lets a test compare the whole vector at once, so an extra, missing or reordered call
        // fails too.
        bool operator==(const Added&) const = default;
    };
    std::vector<Added> added;

    // Appends without checking or summing: two equal calls give two entries, and an empty currency
    // is kept as it came. GetCurrency stays 0 whatever is added.
    void AddCurrency(std::optional<CURRENCY> c, std::int32_t v, REASON r, const std::string& id, PLACE p) override {
        added.push_back({c, v, r, id, p});
    }
    bool IsLoaded() const override { return true; }
    void Load() override {}
    static void Describe(engine::TypeBuilder<FakeWallet>& b) {
        b.Base<Service>();
        b.Attribute(BindAs<Currency::ICurrencyManager>());
    }
    // Nothing else is asked of the wallet here.
    std::int32_t GetCurrency(std::optional<CURRENCY>) override { return 0; }
    bool RemoveCurrency(std::optional<CURRENCY>, std::int32_t, REASON, const std::string&, PLACE) override { return false; }
    void SetCurrencyBalance(std::optional<CURRENCY>, std::int32_t, REASON, const std::string&, PLACE) override {}
    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY>) override { return std::nullopt; }
    std::string GetCurrencyIconAddress(std::optional<CURRENCY>, bool) override { return ""; }
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY>, bool) override { return nullptr; }
    void AddBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&, Observer) override {}
    void RemoveBalanceChangeObserver(std::optional<CURRENCY>, const base::Lifetime&) override {}
};

TEST(DebugFPSCounter, ShowsTheMeanOfTheFrameRatesNotFramesOverTime) {
    SupportApp app;
    engine::Object* object = engine::Object::Create("Fps");
    object->AddComponent<engine::Text>();
    auto* counter = object->AddComponent<Debuging::DebugFPSCounter>();
    counter->updateInterval = 1;
    // Thirty pairs last 30 * 0.05 = 1.5 s, enough to pass the one-second interval. The tolerance
    // below allows for an interval that closes inside a pair: 21 fast and 20 slow frames average
    // 2600 / 41 = 63.4.
    for (int i = 0; i < 30; ++i) {
        app.t.Step(1, 0.01);
        app.t.Step(1, 0.04);
    }
    const std::string text = counter->GetText();
    // A fatal check, because the next one parses from offset 4 and would read past the end of a
    // shorter text.
    ASSERT_EQ(text.rfind("FPS ", 0), 0u) << text;
    // (100 + 25) / 2 per pair of frames; frames over time would read 40.
    EXPECT_NEAR(std::atof(text.c_str() + 4), 62.5, 3) << text;
    EXPECT_EQ(text.size(), std::string("FPS 62.50").size()) << text;
}

TEST(DebugMemoryCounter, ShowsWholeMegabytesOnceASecond) {
    SupportApp app;
    // Megabytes are millions of bytes, cut and not rounded: 1234.57 shows as 1234, where rounding
    // would give 1235 and units of 1048576 bytes would give 1177.
    app.t.device.reservedMemory = 1'234'567'890;
    engine::Object* object = engine::Object::Create("Memory");
    object->AddComponent<engine::Text>();
    auto* counter = object->AddComponent<Debuging::DebugMemoryCounter>();
    app.t.Step();
    EXPECT_EQ(counter->GetText(), "MB 1234");
    app.t.device.reservedMemory = 2'000'000'000;
    // After half a second the new figure must not show yet; the further 0.6 s makes 1.1 s and
    // takes the counter past its refresh.
    app.t.StepSeconds(0.5);
    EXPECT_EQ(counter->GetText(), "MB 1234");
    app.t.StepSeconds(0.6);
    EXPECT_EQ(counter->GetText(), "MB 2000");
}

TEST(DebugSwitches, FollowTheDeveloperBuildAndTheEditor) {
    struct Case {
        bool developer, editor, debugShown, editorShown;
    };
    // The editor alone shows both objects, a developer build alone shows only the debug one. Each
    // case has its own app, since the flags are given when it is constructed.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false}, Case{false, true, true, true}}) {
        SupportApp app(SupportApp::Options{.developer = c.developer, .editor = c.editor});
        auto* debug = app.Make<Debuging::EnableInDebugBuild>("Debug");
        auto* editor = app.Make<Debuging::ActiveOnlyInEditor>("Editor");
        app.t.Step();
        EXPECT_EQ(debug->GetObject().ActiveSelf(), c.debugShown) << c.developer << c.editor;
        EXPECT_EQ(editor->GetObject().ActiveSelf(), c.editorShown) << c.developer << c.editor;
    }
    SupportApp app;
    engine::Object* object = engine::Object::Create("Gizmo");
    auto* graphic = object->AddComponent<engine::Image>();
    auto* list = object->AddComponent<Debuging::ActiveOnlyInEditorList>();
    auto* other = object->AddComponent<Debuging::ClearAllLocalCache>();
    list->_hiddenRenderers = {graphic};
    list->_hiddenBehaviors = {other};
    app.t.Step();
    EXPECT_FALSE(graphic->Enabled());
    EXPECT_FALSE(other->Enabled());
}

TEST(DeveloperButtons, ActOnTheirServiceOrTheDevice) {
    SupportApp app(SupportApp::Options{.developer = true});
    engine::Prefs::SetInt("kept", 3);
    SupportApp::Click(*app.MakeButton<Debuging::ButtonClearPreferences>("Prefs"));
    EXPECT_FALSE(engine::Prefs::HasKey("kept"));
    SupportApp::Click(*app.MakeButton<Debuging::ButtonShowDebugConsole>("Console"));
    EXPECT_EQ(app.console.timesShown, 1);
    SupportApp::Click(*app.MakeButton<Debuging::ButtonApplovinDebugger>("Mediation"));
    EXPECT_EQ(app.mediationDebugger.timesShown, 1);
    // Without the services, the buttons only warn.
    SupportApp::Click(*app.MakeButton<Debuging::ButtonDeleteSave>("Save"));
    SupportApp::Click(*app.MakeButton<Debuging::ButtonClearCache>("Cache"));
    // Covers the whole test, so the presses that find no service may not log an error, and neither
    // may the earlier ones.
    EXPECT_EQ(app.t.log.Count(base::LogLevel::Error), 0);
}

TEST(ClearAllLocalCache, WipesTheFilesAndPreferencesAndQuitsWhenAsked) {
    // What the game writes in the data folder, and what a player may keep beside it.
    const char* game[] = {"save.json", "save.json.bak", "save.json.damaged-20270101-000000", "prefs.json",
                          "prefs.json.damaged-20270101-000000-2", "save.json.tmp-41-0", "device_id",
                          "tervane_user_id", "log.txt", "DevDebugLogCurrent.txt", "DevDebugLogLast.txt",
                          "Cache/abc", "sandbox/store.json", "vdlsdk/events/A"};
    // These names lie close to the game's own: save.json.old begins like save.json, and vdl is the
    // start of vdlsdk. A wipe that matched loose prefixes would take them along.
    const std::vector<std::string> players = {"lock", "notes.txt", "save.json.old", "savings", "vdl/mine"};
    for (const bool quit : {false, true}) {
        SupportApp app;
        for (const char* name : game) app.t.files.Put(std::string("data/") + name, "x");
        for (const auto& name : players) app.t.files.Put("data/" + name, "mine");
        engine::Prefs::SetString("name", "value");
        auto* wipe = app.Make<Debuging::ClearAllLocalCache>("Wipe");
        wipe->_quitAfterClearAll = quit;
        wipe->ClearAll();
        // The listing names top-level entries, so vdl is a folder here and the file inside it is
        // read separately below. Cache, sandbox and vdlsdk must be gone as folders, not just
        // emptied.
        EXPECT_EQ(app.t.files.List(app.t.files.PersistentDataPath()),
                  (std::vector<std::string>{"lock", "notes.txt", "save.json.old", "savings", "vdl"}));
        EXPECT_EQ(app.t.files.ReadFile(app.t.files.PersistentDataPath() + "/vdl/mine"), "mine");
        EXPECT_FALSE(engine::Prefs::HasKey("name"));
        EXPECT_EQ(app.t.app->QuitRequested(), quit);
    }
}

TEST(ConsoleCurrencyAddCheats, AddsTheConsolesCurrencyOnlyInADeveloperBuild) {
    SupportApp app(SupportApp::Options{.developer = true});
    auto* wallet = app.Make<FakeWallet>("Wallet");
    auto* cheats = app.Make<Debuging::ConsoleCurrencyAddCheats>("Cheats");
    app.t.Step();
    ASSERT_EQ(app.console.ActionNames(), std::vector<std::string>{"Add Currency"});
    EXPECT_EQ(app.console.Integer("CurrencyCount"), 50);
    ASSERT_TRUE(app.console.Choose("Currency", "Coins"));
    ASSERT_TRUE(app.console.Run("Add Currency"));
    app.console.SetInteger("CurrencyCount", 7);
    ASSERT_TRUE(app.console.Choose("Currency", "Sun"));
    app.console.Run("Add Currency");
    // The item id is the currency's name. The second entry has the changed amount, so the
    // console's values are read at each run and not when the action was registered.
    EXPECT_EQ(wallet->added, (std::vector<FakeWallet::Added>{{CURRENCY::Coins, 50, REASON::Cheat, "Coins", PLACE::Project},
                                                             {CURRENCY::Sun, 7, REASON::Cheat, "Sun", PLACE::Project}}));
    // The device says release: nothing, even with the action still there.
    app.t.device.debugBuild = false;
    app.console.Run("Add Currency");
    EXPECT_EQ(wallet->added.size(), 2u);
    // The console outlives the component, so destroying the component must take its action away
    // too. The check waits for one step.
    engine::Object::Destroy(cheats);
    app.t.Step();
    EXPECT_TRUE(app.console.ActionNames().empty());
}

TEST(ButtonAddCurrencyCheat, AddsTheTypedAmountOfTheChosenCurrency) {
    SupportApp app(SupportApp::Options{.developer = true});
    auto* wallet = app.Make<FakeWallet>("Wallet");
    // References are paths from the template's root: Currency/Caption is the text under the
    // dropdown, and the button finds its dropdown and field as Currency and Amount. Renaming a
    // child means changing these strings too.
    app.t.files.Put("assets/Widgets/Cheat.json", R"({
      "components": [{"type": "CanvasScaler"}, {"type": "Canvas"}],
      "children": [
        {"name": "Currency", "components": [{"type": "Image"}, {"type": "Dropdown", "captionText": "Currency/Caption"}],
         "children": [{"name": "Caption", "components": [{"type": "Text"}]}]},
        {"name": "Amount", "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Amount",
                                                              "contentType": "IntegerNumber"}, {"type": "Text"}]},
        {"name": "Add", "components": [{"type": "Image"}, {"type": "Button"},
          {"type": "ButtonAddCurrencyCheat", "_currencyDropdown": "Currency", "_currencyInputField": "Amount"}]}
      ]})");
    engine::Object* cheat = engine::Assets::Current().Instantiate("Widgets/Cheat");
    ASSERT_NE(cheat, nullptr) << ::testing::PrintToString(app.t.log.Lines());
    app.t.Step();
    auto* dropdown = cheat->Find("Currency")->GetComponent<engine::Dropdown>();
    std::vector<std::string> names;
    for (const auto& option : dropdown->options) names.push_back(option.text);
    // The template gives the dropdown no options; they are filled in at run time. The order
    // matters below, where Coins is picked by index 3.
    EXPECT_EQ(names, (std::vector<std::string>{"Vip", "Level", "Project", "Coins", "Hint", "HintMulty", "HintTarget", "Sun"}));
    // Enabled again, it keeps what it has.
    dropdown->options.pop_back();
    cheat->Find("Add")->SetActive(false);
    cheat->Find("Add")->SetActive(true);
    // Filling the list afresh would give 8 again, and appending to it would give 15.
    EXPECT_EQ(dropdown->options.size(), 7u);

    auto* amount = cheat->Find("Amount")->GetComponent<engine::InputField>();
    auto* add = cheat->Find("Add")->GetComponent<engine::Button>();
    // Only the last option was removed, so index 3 is still Coins.
    dropdown->SetValue(3);
    amount->SetText("25");
    add->Press();
    // The field takes this text although its content type is IntegerNumber, so the button has to
    // check it itself: it adds nothing and logs the text.
    amount->SetText("12x");
    add->Press();
    amount->SetText("");
    add->Press();
    // The currency comes from the option's text, not from its index. A text that names no currency
    // still reaches the wallet, with an empty currency and the amount of 5.
    dropdown->options[3].text = "Gems";
    amount->SetText("5");
    add->Press();
    EXPECT_EQ(wallet->added, (std::vector<FakeWallet::Added>{{CURRENCY::Coins, 25, REASON::Cheat, "Cheat", PLACE::Project},
                                                             {std::nullopt, 5, REASON::Cheat, "Cheat", PLACE::Project}}));
    EXPECT_TRUE(app.t.log.Contains("ButtonAddCurrencyCheat: \"12x\" is not a whole number"));
}

TEST(AxisDrawer, RemovesItselfInARunningGameAndScalesEachAxis) {
    SupportApp app;
    engine::Object* object = engine::Object::Create("Axes", nullptr, false);
    auto* drawer = object->AddComponent<Development::AxisDrawer>();
    drawer->_right = 2;
    drawer->_left = -1;
    const auto rays = drawer->Rays();
    EXPECT_FLOAT_EQ(rays[0].direction.x, 2);
    // The factor multiplies the positive axis with its sign kept, so -1 for left gives x = -1,
    // while +1 would point to the right.
    EXPECT_FLOAT_EQ(rays[1].direction.x, -1);
    EXPECT_FLOAT_EQ(rays[2].direction.y, 1);
    EXPECT_FLOAT_EQ(rays[3].direction.y, 0);
    EXPECT_FLOAT_EQ(rays[4].direction.z, 1);
    EXPECT_EQ(rays[0].color, (base::Color{1, 0, 0, 1}));
    // A Ref reads null once its component is gone, where the raw pointer would dangle.
    const engine::Ref<Development::AxisDrawer> ref(drawer);
    app.t.Step(2);
    EXPECT_EQ(ref.Get(), nullptr);
}

/// The shipped developer tools in a scene of their own.
struct DeveloperPanel {
    std::unique_ptr<SupportApp> app;
    // Writes a scene index with one entry and a scene that holds just the DeveloperTools template,
    // loads it as index 0 and steps three frames so that the tools can start. The files must be
    // there before LoadScene looks for them.
    explicit DeveloperPanel(bool developer) {
        app = std::make_unique<SupportApp>(SupportApp::Options{.developer = developer});
        app->t.files.Put("assets/scenes/index.json", R"({"scenes": ["Tools"]})");
        app->t.files.Put("assets/scenes/Tools.json", R"({"objects": [{"template": "Developer/DeveloperTools"}]})");
        EXPECT_TRUE(engine::SceneManager::Current().LoadScene(0));
        app->t.Step(3);
    }
    // An empty path gives the root itself, and a missing root gives null, so a test can check for
    // either.
    engine::Object* Find(const std::string& path) {
        engine::Object* root = engine::World::Current().ActiveScene().FindRoot("DeveloperTools");
        return root && !path.empty() ? root->Find(path) : root;
    }
};

TEST(DeveloperPanelTest, OpensFromItsToggleInADeveloperBuild) {
    DeveloperPanel tools(true);
    ASSERT_NE(tools.Find("DevPanel"), nullptr);
    // ActiveSelf asks about the panel's own switch; after the tap, ActiveInHierarchy asks that its
    // parents are on as well.
    EXPECT_FALSE(tools.Find("DevPanel")->ActiveSelf());
    tools.app->t.Tap({110, 90});
    EXPECT_TRUE(tools.Find("DevPanel")->ActiveInHierarchy());
    EXPECT_EQ(tools.app->console.ActionNames(), std::vector<std::string>{"Add Currency"});
    for (const char* button : {"DeleteSave", "ClearCache", "ClearPreferences", "ClearAllData", "DebugConsole",
                               "MediationDebugger", "ShareLastLog"}) {
        EXPECT_NE(tools.Find(std::string("DevPanel/Buttons/") + button), nullptr) << button;
    }
    EXPECT_EQ(tools.app->t.log.Count(base::LogLevel::Error), 0);
}

TEST(DeveloperPanelTest, CannotBeReachedInAReleaseBuild) {
    DeveloperPanel tools(false);
    // The root must be loaded in a release build too, but inactive, which takes everything under
    // it out of reach with one switch.
    ASSERT_NE(tools.Find(""), nullptr);
    EXPECT_FALSE(tools.Find("")->ActiveInHierarchy());
    // A marker: a tap that got through to a button clearing the preferences would remove it.
    engine::Prefs::SetInt("kept", 1);
    // Where the toggle and the panel's buttons would be.
    for (const base::Vec2 at : {base::Vec2{110, 90}, base::Vec2{320, 700}, base::Vec2{760, 700}, base::Vec2{540, 960}}) {
        tools.app->t.Tap(at);
    }
    EXPECT_FALSE(tools.Find("DevPanel")->ActiveInHierarchy());
    EXPECT_TRUE(engine::Prefs::HasKey("kept"));
    EXPECT_FALSE(tools.app->t.app->QuitRequested());
    EXPECT_EQ(tools.app->console.ActionNames().size(), 0u);
}

}  // namespace Vexmoor::Testing
