/*
 * Checks the UI widgets through what they leave behind: texts, child objects, scales, anchors and
 * log lines. Each test builds objects in a new headless application, puts any JSON assets it needs
 * into the temporary folder, changes the fake screen or service, and then steps the application
 * where a widget works over frames. FakeAds takes the place of the advert service; a test sets its
 * offsets and raises RectChanged itself. Checks made without a step in between assert that the
 * widget reacts at once.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/contracts/ads_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "tests/ui/ui_app.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/localized_text.h"
#include "ui/widgets/screen_fitters.h"
#include "ui/widgets/screen_safe_area_container.h"
#include "ui/widgets/universal_text.h"

namespace {

using engine::Object;
using Vexmoor::UI::UniversalText;

struct WidgetsTest : ::testing::Test {
    uitest::UiApp ui;
    // Must stay below ui: members are initialised in the order of declaration, and this reference
    // is bound to a part of ui.
    test::TestApp& t = ui.t;
};

// Two pairs fix the order: Text wins over RichText, and TextMesh wins over RichText. Text against
// TextMesh is not covered. The loser has to stay empty, so writing to both renderers would fail
// too.
TEST_F(WidgetsTest, UniversalTextUsesTheFirstRendererInItsOrder) {
    Object* both = Object::Create("both");
    auto* plain = both->AddComponent<engine::Text>();
    auto* rich = both->AddComponent<engine::RichText>();
    auto* text = both->AddComponent<UniversalText>();
    text->SetText("hello");
    text->SetColor({0, 1, 0, 1});
    EXPECT_EQ(plain->GetText(), "hello");
    EXPECT_EQ(rich->GetText(), "");
    EXPECT_EQ(text->GetColor(), (base::Color{0, 1, 0, 1}));

    Object* meshAndRich = Object::Create("meshAndRich");
    auto* mesh = meshAndRich->AddComponent<engine::TextMesh>();
    auto* rich2 = meshAndRich->AddComponent<engine::RichText>();
    meshAndRich->AddComponent<UniversalText>()->SetText("mesh");
    EXPECT_EQ(mesh->GetText(), "mesh");
    EXPECT_EQ(rich2->GetText(), "");

    // With no renderer the text is logged as an error and lost, not kept for later: the getter
    // gives an empty string and the colour reads as opaque magenta.
    auto* none = Object::Create("none")->AddComponent<UniversalText>();
    none->SetText("lost");
    EXPECT_TRUE(t.log.Contains("UniversalText : no any text component found on object: none"));
    EXPECT_EQ(none->GetText(), "");
    EXPECT_EQ(none->GetColor(), (base::Color{1, 0, 1, 1}));
}

TEST_F(WidgetsTest, LocalizedTextShowsItsKeyFromCreationAndOthersWaitForSetKey) {
    Object::Create("Localisation")->AddComponent<Vexmoor::LocalisationManager>();
    // The table has to be in place before the asset is instantiated, because the keyed label is
    // checked straight after that, with no step to catch up in.
    engine::Localisation::LoadTable("English", R"({"play": "Play", "quit": "Quit"})");
    t.files.Put("assets/Widgets/Labels.json", R"({ "name": "Labels", "children": [
        { "name": "Keyed", "components": [{ "type": "Text", "text": "before" }, { "type": "UniversalText" },
                                         { "type": "LocalizedText", "_key": "play" }] },
        { "name": "Unkeyed", "components": [{ "type": "Text", "text": "before" }, { "type": "UniversalText" },
                                           { "type": "LocalizedText" }] } ] })");
    Object* labels = engine::Assets::Current().Instantiate("Widgets/Labels");
    ASSERT_NE(labels, nullptr);
    // Reads the label afresh at each call, so one helper serves before and after a key change. A
    // name not among the children would dereference null.
    const auto shown = [&](const char* name) { return labels->Find(name)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(shown("Keyed"), "Play");
    EXPECT_EQ(shown("Unkeyed"), "before");
    auto* unkeyed = labels->Find("Unkeyed")->GetComponent<Vexmoor::UI::LocalizedText>();
    unkeyed->SetKey("");
    EXPECT_EQ(shown("Unkeyed"), "before");
    unkeyed->SetKey("quit");
    EXPECT_EQ(shown("Unkeyed"), "Quit");
    // A key that the table lacks is shown with "!" in front, so the gap is visible on screen
    // instead of leaving the previous "Quit" in place.
    unkeyed->SetKey("missing");
    EXPECT_EQ(shown("Unkeyed"), "!missing");
}

TEST_F(WidgetsTest, IconLoaderDefersALoadToItsNextEnablingAndReplacesItsIcon) {
    t.files.Put("assets/Icons/Coin.json", R"({ "name": "Coin" })");
    t.files.Put("assets/Icons/Sun.json", R"({ "name": "Sun" })");
    Object* holder = Object::Create("holder");
    auto* loader = holder->AddComponent<Vexmoor::UI::IconLoader>();
    int loaded = 0;
    loader->OnIconLoaded.Subscribe(loader, [&] { ++loaded; });
    // While the holder is inactive, LoadAsync only remembers an address, and the second call
    // overwrites the first. The two steps below prove that nothing is loaded in the meantime.
    holder->SetActive(false);
    loader->LoadAsync("Icons/Coin");
    loader->LoadAsync("Icons/Sun");
    t.Step(2);
    EXPECT_EQ(holder->ChildCount(), 0u);
    EXPECT_EQ(loaded, 0);
    holder->SetActive(true);
    t.Step(2);
    ASSERT_EQ(holder->ChildCount(), 1u);
    EXPECT_EQ(holder->Child(0)->Name(), "Sun");  // the last address given
    // Two requests but one notification: the Coin request was dropped before it started.
    EXPECT_EQ(loaded, 1);

    // Now the holder is active, so the first load really begins. The second supersedes it: loaded
    // goes from 1 to 2, not 3, and the earlier icon is replaced, leaving one child.
    loader->LoadAsync("Icons/Coin");
    loader->LoadAsync("Icons/Sun");  // replaces the load in flight
    t.Step(2);
    EXPECT_EQ(holder->ChildCount(), 1u);
    EXPECT_EQ(loaded, 2);
    // A failed load still takes the old icon away and still raises OnIconLoaded, so a subscriber
    // cannot read the event as proof that an icon exists.
    loader->LoadAsync("Icons/Nothing");
    t.Step(2);
    EXPECT_EQ(holder->ChildCount(), 0u);
    EXPECT_EQ(loaded, 3);
    EXPECT_TRUE(t.log.Contains("IconLoader OnIconLoadedCallback: icon with Icons/Nothing NOT loaded on GO holder status Failed"));
}

/// Reports banners of set heights.
class FakeAds : public Vexmoor::Service, public Vexmoor::Ads::IAdsManager {
public:
    // Empty means that there is no banner map at all. Assigning it tells no one; the test must
    // raise RectChanged or let the container look for itself.
    std::optional<BannerOffsets> offsets;
    // Counts the queries, which lets a test prove that a listener did not react even when its
    // anchors would look the same.
    int asked = 0;

    std::optional<BannerOffsets> GetBannerOffsets() override {
        ++asked;
        return offsets;
    }
    bool IsLoaded() const override { return true; }
    void Load() override {}
    static void Describe(engine::TypeBuilder<FakeAds>& b) {
        b.Base<Vexmoor::Service>();
        b.Attribute(Vexmoor::BindAs<Vexmoor::Ads::IAdsManager>());
    }

    using PLACE = Vexmoor::PLACE;
    bool IsAdsAvailibleOnThisStore() override { return true; }
    bool IsAdsShowedNow() override { return false; }
    bool IsAnyInterstitialReady(PLACE, bool) override { return false; }
    // Neither callback is ever called, so code that waits for an advert to finish would wait for
    // ever with this fake.
    void ShowInterstitial(PLACE, Callback, Callback) override {}
    std::string GetInterstitialCustomData(PLACE) override { return {}; }
    void ProlongInterstitialIntervalDelayTime(PLACE) override {}
    bool IsAnyRewardedReady(PLACE) override { return false; }
    void ShowRewarded(PLACE, const std::string&, Callback, Callback) override {}
    std::chrono::duration<double> GetTimeForRewardedReady(PLACE) override { return {}; }
    std::string GetAdsPlaceRewardString(PLACE) override { return {}; }
    std::int32_t GetAdsPlaceRewardInt(PLACE) override { return 0; }
    std::vector<Vexmoor::Currency::CurrencyReward> GetAdsPlaceRewardCurrency(PLACE) override { return {}; }
    std::string GetRewardCustomData(PLACE) override { return {}; }
    bool IsBannerReady(PLACE) override { return false; }
    void ShowBanner(PLACE) override {}
    void HideBanners() override {}
    bool IsBannerShowed() override { return false; }
    PLACE GetCurrentBannerAdsPlace() override { return PLACE::Main; }
};

// The expected scale is the smallest of 1, (parent width - 80) / dialog width and (parent height -
// 80) / dialog height. For the 1920 by 1080 parent these are 1, 1.96 and 0.64, so 0.64 is used. In
// the last case the width would allow 0.93, but the height share gives 0.4 * 1920 / 900 = 0.85 and
// wins.
TEST_F(WidgetsTest, ATallDialogShrinksToFitItsParentAndNeverGrows) {
    struct Fit {
        base::Vec2 parent, dialog;
        float scale;
        // Zero turns this limit off; it does not mean a height of nothing, as the cases that leave
        // it out still expect their usual scale.
        float heightShare = 0;
    };
    const Fit fits[] = {
        {{1080, 1920}, {940, 1560}, 1.0f},                  // fits as authored
        {{1920, 1080}, {940, 1560}, (1080 - 80) / 1560.0f},  // a wide screen: the height decides
        {{600, 1920}, {940, 1000}, (600 - 80) / 940.0f},    // a narrow one: the width decides
        {{4000, 4000}, {500, 500}, 1.0f},                   // never larger than authored
        {{1080, 1920}, {1080, 900}, 0.4f * 1920 / 900, 0.4f},  // a share of the height at most
    };
    for (const Fit& fit : fits) {
        Object* parent = Object::Create("Parent");
        parent->Rect()->SetSizeDelta(fit.parent);
        Object* dialog = Object::Create("Dialog", parent);
        dialog->Rect()->SetSizeDelta(fit.dialog);
        dialog->AddComponent<Vexmoor::UI::FitInsideParent>()->heightShare = fit.heightShare;
        t.Step(2);
        EXPECT_NEAR(dialog->GetTransform().LocalScale().x, fit.scale, 1e-4f);
        EXPECT_NEAR(dialog->GetTransform().LocalScale().y, fit.scale, 1e-4f);
        Object::Destroy(parent);
    }
}

TEST_F(WidgetsTest, TheSafeAreaLeavesOutTheBannerAndRefitsOnlyOnAChange) {
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    Object* panel = Object::Create("Panel", canvas);
    auto* container = panel->AddComponent<Vexmoor::UI::ScreenSafeAreaContainer>();
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, 0}));  // the whole screen, before any advert service
    EXPECT_EQ(panel->Rect()->AnchorMax(), (base::Vec2{1, 1}));
    // Nothing announces a new advert service, so the container looks for one about once a second.
    // Finding none must not stop it: the service made below is picked up within the next second.
    t.StepSeconds(2.5);  // two look-ups find nothing

    auto* ads = Object::Create("Ads")->AddComponent<FakeAds>();
    ads->offsets = FakeAds::BannerOffsets{{Vexmoor::Ads::BANNER_POS::TOP, 0}, {Vexmoor::Ads::BANNER_POS::BOTTOM, 150}};
    t.StepSeconds(1);
    // 150 banner pixels on a screen 1920 high lift the lower anchor to about 0.078. The top banner
    // of height 0 leaves the upper anchor at 1.
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, 150.0f / 1920.0f}));
    EXPECT_EQ(panel->Rect()->AnchorMax(), (base::Vec2{1, 1}));

    // These anchors are a marker that the container would never set here. If they survive the
    // event, it compared its inputs and skipped the refit.
    panel->Rect()->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});  // to see whether a refit happens
    ads->RectChanged.Raise();
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0.2f, 0.2f}));  // nothing changed: left alone
    ads->offsets.reset();  // no map: the plain safe area
    ads->RectChanged.Raise();
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, 0}));

    // A resized window: the banner keeps its height in pixels, and the anchors follow.
    ads->offsets = FakeAds::BannerOffsets{{Vexmoor::Ads::BANNER_POS::BOTTOM, 150}};
    // The banner is fitted before the window changes, so the resize is the only change left for
    // the step to notice. No event is raised for it.
    ads->RectChanged.Raise();
    t.renderer.width = 600;
    t.renderer.height = 1000;
    t.device.safeArea = {0, 0, 600, 1000};
    t.Step();
    // The same 150 pixels are now 0.15 of the height; keeping the old anchor of 0.078 would let
    // the banner cover the panel.
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, 150.0f / 1000.0f}));
    EXPECT_EQ(panel->Rect()->AnchorMax(), (base::Vec2{1, 1}));

    panel->SetActive(false);
    // Taken after the panel is disabled, so that a query made while disabling is not blamed on the
    // event.
    const int asked = ads->asked;
    ads->RectChanged.Raise();
    EXPECT_EQ(ads->asked, asked);  // disabled: no longer listening
    (void)container;
}

// Not a fixture test, since WidgetsTest builds its application outside the authoring tool. The
// device reports the whole screen as usable throughout, so the margins seen here are the
// container's own.
TEST(ScreenSafeAreaContainer, TheAuthoringToolShowsATallScreensCutOutsAndAFixedBanner) {
    uitest::UiApp ui(true);
    test::TestApp& t = ui.t;
    t.renderer.height = 2160;
    t.device.safeArea = {0, 0, 1080, 2160};
    t.device.dpi = 320;
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    Object* panel = Object::Create("Panel", canvas);
    panel->AddComponent<Vexmoor::UI::ScreenSafeAreaContainer>();
    // 75 pixels are kept free at either end of the 2160: anchors of about 0.035 and 0.965.
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, 75.0f / 2160}));  // portrait: top and bottom
    EXPECT_EQ(panel->Rect()->AnchorMax(), (base::Vec2{1, 2085.0f / 2160}));

    auto* ads = Object::Create("Ads")->AddComponent<FakeAds>();
    // The reported height of 10 is ignored in the authoring tool. The banner counts as 310 pixels
    // at this density and stacks on the cut-out: 75 + 310 = 385.
    ads->offsets = FakeAds::BannerOffsets{{Vexmoor::Ads::BANNER_POS::BOTTOM, 10}};
    t.StepSeconds(1.5);
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, (75.0f + 310) / 2160}));  // 320 dpi: 310 pixels

    t.renderer.width = 2160;  // landscape: the sides and the bottom
    t.renderer.height = 1080;
    t.device.safeArea = {0, 0, 2160, 1080};
    // The offsets are the same as before, but the screen is not, so this event does cause a refit.
    // The top has no cut-out in landscape and its anchor returns to 1.
    ads->RectChanged.Raise();
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{75.0f / 2160, (75.0f + 310) / 1080}));
    EXPECT_EQ(panel->Rect()->AnchorMax(), (base::Vec2{2085.0f / 2160, 1}));

    // A ratio of 1.78 gets no cut-outs, whereas 2.0 did above. Clearing the offsets removes the
    // fixed banner as well, so nothing is left to subtract.
    t.renderer.width = 1080;  // not tall enough for cut-outs
    t.renderer.height = 1920;
    t.device.safeArea = {0, 0, 1080, 1920};
    ads->offsets.reset();
    ads->RectChanged.Raise();
    EXPECT_EQ(panel->Rect()->AnchorMin(), (base::Vec2{0, 0}));
    EXPECT_EQ(panel->Rect()->AnchorMax(), (base::Vec2{1, 1}));
}

// The threshold is multiplied by dpi / 160 but never lowered: 480 dpi gives 10 * 3 = 30 and 240
// gives 15, while 120 would give 7.5 and stays at 10.
TEST_F(WidgetsTest, DragThresholdFollowsTheScreenDensity) {
    const std::pair<float, int> cases[] = {{480, 30}, {120, 10}, {160, 10}, {240, 15}};
    for (const auto& [dpi, expected] : cases) {
        t.device.dpi = dpi;
        // The event system outlives each case, so the base value must be put back; otherwise the
        // second case would start from the 30 left by the first.
        engine::EventSystem::Current()->SetPixelDragThreshold(10);
        Object* o = Object::Create("drag");
        o->AddComponent<Vexmoor::UI::EventSystemDragThresholdNormaliser>();
        t.Step();
        EXPECT_EQ(engine::EventSystem::Current()->PixelDragThreshold(), expected) << dpi;
        Object::Destroy(o);
    }
    EXPECT_TRUE(t.log.Contains("Current event system drag: 30"));
}

// The screen keeps its pixels and only the density changes, which decides the class by physical
// diagonal: about 2203 pixels, divided by the dpi. An asset that sets no sizes keeps a scale of 1
// in both classes.
TEST_F(WidgetsTest, AdaptiveSizeScalesByDeviceClass) {
    t.files.Put("assets/Widgets/Sized.json",
                R"({ "components": [{ "type": "AdaptiveSize", "_sizeOnSmallScreen": 0.8, "_sizeOnBigScreen": 1.3 }] })");
    t.files.Put("assets/Widgets/Default.json", R"({ "components": [{ "type": "AdaptiveSize" }] })");
    // 1080 × 1920 pixels: about 4.6 inches at 480 dpi, about 13.8 at 160.
    const std::tuple<float, const char*, float> cases[] = {
        {480, "Widgets/Sized", 0.8f}, {160, "Widgets/Sized", 1.3f}, {160, "Widgets/Default", 1}, {480, "Widgets/Default", 1}};
    for (const auto& [dpi, address, expected] : cases) {
        // Set before the asset is instantiated, so that the component never sees the density of
        // the previous case.
        t.device.dpi = dpi;
        Object* o = engine::Assets::Current().Instantiate(address);
        t.Step();
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, expected) << dpi << " " << address;
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().z, expected);
    }
}

}  // namespace
