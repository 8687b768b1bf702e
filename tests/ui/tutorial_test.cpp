/*
 * Runs the tutorial manager, binders, masks and blockers together against an in-memory save and a
 * fake analytics sink. In the TutorialTest cases Boot writes the configuration and saved progress
 * before the manager starts; buttons with binders are then added and a tutorial is started. The
 * current step is published to the binders, which arm or block their buttons, and triggering an
 * armed one ends the step and moves on to the next. Completion is read back from the manager, the
 * save document and the analytics events. The remaining cases test blockers, the cutout image and
 * small helper components on their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/cutout_image.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/selectable.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"
#include "tests/ui/ui_app.h"
#include "ui/tutorial/tutorial_binder.h"
#include "ui/tutorial/tutorial_blockers.h"
#include "ui/tutorial/tutorial_manager.h"
#include "ui/tutorial/tutorial_mask.h"
#include "ui/tutorial/tutorial_tools.h"

namespace {

using Vexmoor::Tutorial::TutorialBinder;
using Vexmoor::Tutorial::TutorialManager;
using Vexmoor::Tutorial::Components::TutorialMask;

/// A scene handler of a binder's trigger: remembers the entries it was handed.
class TriggerListener : public engine::Component {
public:
    std::vector<Vexmoor::Tutorial::TutorialSnapDataVO> heard;
    void Heard(const Vexmoor::Tutorial::TutorialSnapDataVO& entry) { heard.push_back(entry); }
    // The name registered here is the one a test later looks up with FindAction to attach the
    // handler.
    static void Describe(engine::TypeBuilder<TriggerListener>& b) { b.Action<&TriggerListener::Heard>("Heard"); }
};

/// Keeps one stored document in memory and counts what is asked of it.
class FakeSave : public Vexmoor::Service, public Vexmoor::Saves::ISaveService {
public:
    base::Json stored = base::Json::MakeObject();
    Vexmoor::Saves::PlainRecord record;
    int saves = 0, deletes = 0;
    bool stopped = false;

    // Keeps the record, which points at the caller's own object, so that Save can write that
    // object later. A key with no stored value leaves the object as it was.
    void RegisterAndLoad(const std::string& key, Vexmoor::Saves::PlainRecord saveVO) override {
        record = saveVO;
        if (const base::Json* value = stored.Find(key)) {
            engine::ReadContext context;
            engine::ReadFields(*saveVO.type, saveVO.object, *value, context);
        }
    }
    // Writes the registered object under the tutorial key, so RegisterAndLoad must have run
    // before.
    void Save(bool) override {
        ++saves;
        stored[TutorialManager::TutorialSaveKey] = engine::WriteFields(*record.type, record.object);
    }
    bool WriteNow() override { return true; }
    void DeleteSaveData() override { ++deletes; }
    void StopSaving() override { stopped = true; }
    std::optional<base::Json> LoadSave(const std::string&) override { return std::nullopt; }
    void Register(Vexmoor::Saves::ISaveable&) override {}
    std::string LoadKeyAsJson(const Vexmoor::Saves::ISaveable&, const std::string&) override { return ""; }
    std::string SaveKeyToJson(Vexmoor::Saves::PlainRecord) override { return ""; }
    bool IsLoaded() const override { return true; }
    void Load() override {}
    static void Describe(engine::TypeBuilder<FakeSave>& b) {
        b.Base<Vexmoor::Service>();
        b.Attribute(Vexmoor::BindAs<Vexmoor::Saves::ISaveService>());
    }
};

// Two tutorials: "tap" with two steps (press A, then B), "spare" with one.
constexpr const char* kRecord = R"({ "maskIds": ["m"], "gameSessionTutorials": ["tap"], "tutorials": [
  { "_id": "tap", "_steps": [{ "_id": "a", "_maskAssetAddress": "Masks/Hole", "_showArrow": false },
                             { "_id": "b", "_maskAssetAddress": "Masks/Hole" }] },
  { "_id": "spare", "_steps": [{ "_id": "only" }] } ] })";

// Dim stretches over the whole canvas, and its opening follows the Hole child, which is also the
// mask's custom target. The id "m" has to match the record's maskIds and the _maskId in the binder
// entries.
constexpr const char* kMask = R"({ "components": [
    { "type": "Canvas", "sortingOrder": 50 },
    { "type": "TutorialMask", "_arrow": "Arrow", "_background": "Dim#CutoutImage", "_customTargets": ["Hole"],
      "maskData": { "maskId": "m" } }],
  "children": [
    { "name": "Dim", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [{ "type": "CutoutImage", "color": "#000000", "hole": "Hole" }] },
    { "name": "Hole", "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100] } },
    { "name": "Arrow", "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -80] } } ] })";

// Each test calls Boot first: AddButton uses the analytics object's lifetime, and the other
// helpers use the service.
struct TutorialTest : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    uitest::FakeAnalytics* analytics = nullptr;
    FakeSave* save = nullptr;
    TutorialManager* service = nullptr;
    // Made by the first AddButton call, so tests that raise a scene load through it need a button
    // first.
    engine::Object* canvas = nullptr;
    std::vector<std::string> completed;
    int pressesA = 0, pressesB = 0;

    // The configuration, the mask template and the saved progress have to be in place before the
    // manager is created and stepped, since it reads them while loading. An empty stored string
    // means a player without saved progress.
    void Boot(const std::string& record = kRecord, const std::string& stored = "") {
        t.app->Types().Register<uitest::FakeAnalytics>();
        t.app->Types().Register<FakeSave>();
        t.files.Put("assets/ServiceConfigs/TutorialManager.json", record);
        t.files.Put("assets/Masks/Hole.json", kMask);
        analytics = engine::Object::Create("Analytics")->AddComponent<uitest::FakeAnalytics>();
        save = engine::Object::Create("Save")->AddComponent<FakeSave>();
        if (!stored.empty()) save->stored[TutorialManager::TutorialSaveKey] = *base::Json::Parse(stored);
        service = engine::Object::Create("Tutorials")->AddComponent<TutorialManager>();
        t.Step();
        service->OnTutorialComplete.Subscribe(analytics, [this](const std::string& id) { completed.push_back(id); });
    }

    /// A button at a point of the screen (pixels from the bottom left) with a binder and a blocker.
    engine::Button* AddButton(const std::string& name, base::Vec2 at, const std::string& snapList, int& presses) {
        if (canvas == nullptr) {
            canvas = engine::Object::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        engine::Object* object = engine::Object::Create(name, canvas);
        // Anchoring both corners at the bottom left makes the anchored position plain pixels from
        // there, the same coordinates TapAt takes.
        object->Rect()->SetAnchors({0, 0}, {0, 0});
        object->Rect()->SetAnchoredPosition(at);
        object->Rect()->SetSizeDelta({80, 80});
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        // The counter is captured by reference, so it has to outlive the button; the tests pass
        // fixture members.
        button->AddListener(analytics->GetLifetime(), [&presses] { ++presses; });
        object->AddComponent<Vexmoor::Tutorial::TutorialButtonBlocker>();
        auto* binder = object->AddComponent<TutorialBinder>();
        // Filled in before the next frame is stepped, so the binder has its entries by the time
        // the app runs again.
        engine::OverwriteFromJson(*binder, *base::Json::Parse(R"({"_snapList": )" + snapList + "}"));
        return button;
    }

    void TapAt(base::Vec2 fromBottom) {
        // Tap measures y from the top, so it is flipped: on a screen 720 high, 100 from the bottom
        // becomes 620.
        t.Tap({fromBottom.x, static_cast<float>(t.app->ScreenHeight()) - fromBottom.y});
        t.Step();
    }
    TutorialMask* Mask() const { return service->Mediator()->CurrentMask(); }
};

TEST_F(TutorialTest, APlayerGoesThroughByTappingAndBlockedButtonsStayQuiet) {
    Boot();
    AddButton("A", {100, 100}, R"([{"_tutorialId": "tap", "_stepId": "a", "_maskId": "m", "pointerClickTrigger": true}])", pressesA);
    // The first entry matches the whole tutorial and blocks B during step a. At step b the second
    // entry matches too and takes precedence, which frees the button.
    AddButton("B", {300, 100},
              R"([{"_tutorialId": "tap", "_blockByTutorialId": true},
                  {"_tutorialId": "tap", "_stepId": "b", "_maskId": "m", "pointerClickTrigger": true}])",
              pressesB);
    t.Step(2);
    service->StartTutorial("tap");
    // Gives the mask template time to load and the mask time to place itself over the target.
    t.Step(3);
    ASSERT_NE(Mask(), nullptr);
    // The hole sits on A; the step hides the arrow; touches pass through the dim layer.
    EXPECT_NEAR(Mask()->_customTargets[0]->GetTransform().Position().x, 100, 1);
    EXPECT_FALSE(Mask()->_arrow->ActiveSelf());

    TapAt({300, 100});  // B is blocked: nothing happens
    EXPECT_EQ(pressesB, 0);
    // One tap does two things: it presses the button through the hole, and it triggers A's binder,
    // which ends step a.
    TapAt({100, 100});
    EXPECT_EQ(pressesA, 1);
    t.Step(3);
    ASSERT_NE(Mask(), nullptr);
    EXPECT_NEAR(Mask()->_customTargets[0]->GetTransform().Position().x, 300, 1);
    // Step b leaves out _showArrow, so the arrow is shown unless a step turns it off.
    EXPECT_TRUE(Mask()->_arrow->ActiveSelf());
    TapAt({300, 100});
    EXPECT_EQ(pressesB, 1);
    EXPECT_EQ(completed, std::vector<std::string>{"tap"});
    EXPECT_TRUE(service->IsTutorialComplete("tap"));
    EXPECT_EQ(Mask(), nullptr);
    // Two steps give only one step event between the start and the completion.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"vx_tutorial_started", "vx_tutorial_step", "vx_tutorial_completed"}));
    // The tutorial has a single entry that has moved on to its last step, not one entry for each
    // step played.
    EXPECT_EQ(save->stored[TutorialManager::TutorialSaveKey].Dump(),
              R"({"tutorials":[{"tutorialId":"tap","tutorialStep":"b","isComplete":true}]})");
}

TEST_F(TutorialTest, TutorialsWithNothingToShowCompleteAtOnce) {
    struct Case {
        const char* tutorial;
        bool started;  // whether the start is reported
    };
    // Three ways to have nothing to show: no steps at all, a disabled tutorial, and steps that are
    // all inactive.
    Boot(R"({ "maskIds": ["m"], "tutorials": [{ "_id": "empty" }, { "_id": "off", "_enabled": false, "_steps": [{ "_id": "x" }] },
             { "_id": "idle", "_steps": [{ "_id": "x", "_isActive": false }, { "_id": "y", "_isActive": false }] }] })");
    for (const Case c : {Case{"empty", true}, Case{"off", false}, Case{"idle", true}}) {
        analytics->events.clear();
        // No frame is stepped afterwards, so completion has to happen within this call.
        service->StartTutorial(c.tutorial);
        EXPECT_TRUE(service->IsTutorialComplete(c.tutorial)) << c.tutorial;
        EXPECT_EQ(analytics->Count("vx_tutorial_started"), c.started ? 1 : 0) << c.tutorial;
        EXPECT_EQ(analytics->Count("vx_tutorial_completed"), 1) << c.tutorial;
    }
    EXPECT_TRUE(service->IsTutorialsComplete());
    // Entries follow the order in which the tutorials were run, so index 2 is "idle". Its last
    // step is recorded even though it was inactive.
    EXPECT_EQ(save->stored[TutorialManager::TutorialSaveKey]["tutorials"].At(2).Find("tutorialStep")->AsString(), "y");
}

// A faulty record is told with its reason; the start-up goes on with the service loaded and the
// player's progress read, and quitting never forgets the player on its word.
TEST_F(TutorialTest, AFaultyRecordIsLoggedWithItsReasonAndStopsNothing) {
    // Each record pairs with the message it must produce. The double space in the second message
    // is where the empty id is printed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "tutorials": [] })", "TutorialConfig invalid! empty mask ids!"},
        {R"({ "maskIds": ["m"], "tutorials": [{ "_id": "" }] })", "TutorialConfig for  invalid! empty tutorialId!"},
        {R"({ "maskIds": ["m"], "tutorials": [{ "_id": "a" }, { "_id": "a" }] })", "TutorialConfig for a invalid! duplicated ids!"},
        // No player can complete "b": were the quit rule to apply, every quit would forget them.
        {R"({ "maskIds": ["m"], "gameSessionTutorials": ["b"], "tutorials": [{ "_id": "a" }, { "_id": "c" }] })",
         "TutorialConfig gameSessionTutorials wrong, must contain in tutorials list!"}};
    // The saved progress names "a" as complete, so each reload can show that a faulty record does
    // not lose it.
    Boot(R"({ "maskIds": ["m"] })", R"({"tutorials":[{"tutorialId":"a","isComplete":true}]})");
    for (const auto& [record, message] : cases) {
        SCOPED_TRACE(record);
        t.files.Put("assets/ServiceConfigs/TutorialManager.json", record);
        t.log.Clear();
        // The service is already running; loading again makes it read the record just put in place
        // of the old one.
        EXPECT_NO_THROW(service->Load());
        EXPECT_TRUE(service->IsLoaded());
        const auto errors = t.log.Lines(base::LogLevel::Error);
        // Exactly one error for each record: the first problem found is told, without further
        // messages following from it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
        EXPECT_TRUE(service->IsTutorialComplete("a"));
        service->OnQuit();
        EXPECT_EQ(save->deletes, 0);
    }
}

/// Masks in the scene: those shown, or all of them, also those on their way out.
int Masks(bool shownOnly) {
    int count = 0;
    for (const auto& root : engine::World::Current().ActiveScene().roots) {
        // A destroyed root can still be in the scene's list, and its masks must not be counted.
        if (root->IsDestroyed()) continue;
        std::vector<TutorialMask*> masks;
        // Inactive objects are included, since a mask on its way out may already be hidden.
        root->GetComponentsInChildren(masks, true);
        // The || binds tighter than the ?:, so a mask adds 1 when all are wanted or when it is
        // active in the hierarchy.
        for (TutorialMask* mask : masks) count += !shownOnly || mask->GetObject().ActiveInHierarchy() ? 1 : 0;
    }
    return count;
}

// A mask goes with its step also when the step ends before the mask has settled in: while its
// template loads, in the frame it is made, as the tutorial ends or as a scene load lets it lapse.
// Only the mask of the step in play is ever on screen.
TEST_F(TutorialTest, AMaskWhoseStepEndsBeforeItSettlesGoesWithTheStep) {
    Boot(R"({ "maskIds": ["m"], "tutorials": [{ "_id": "walk", "_steps": [
      { "_id": "x", "_maskAssetAddress": "Masks/Hole" }, { "_id": "a", "_maskAssetAddress": "Masks/Hole" },
      { "_id": "b", "_maskAssetAddress": "Masks/Hole" }, { "_id": "c", "_maskAssetAddress": "Masks/Hole" },
      { "_id": "d", "_maskAssetAddress": "Masks/Hole" }] },
      { "_id": "lapse", "_steps": [{ "_id": "p", "_maskAssetAddress": "Masks/Hole" }, { "_id": "q", "_maskAssetAddress": "Masks/Hole" }] }] })");
    std::map<std::string, TutorialBinder*> binders;
    float x = 100;
    for (const char* step : {"x", "a", "b", "c", "d", "p", "q"}) {
        // Steps p and q are found in "pq" and belong to "lapse"; the other five belong to "walk".
        const std::string tutorial = std::string("pq").find(step) == std::string::npos ? "walk" : "lapse";
        const std::string entry =
            R"([{"_tutorialId": ")" + tutorial + R"(", "_stepId": ")" + step + R"(", "_maskId": "m"}])";
        // The buttons share one counter because presses do not matter here; the steps are ended
        // directly through the binders.
        binders[step] = AddButton(step, {x, 100}, entry, pressesA)->GetComponent<TutorialBinder>();
        x += 100;
    }
    t.Step(2);
    service->StartTutorial("walk");
    binders["x"]->OnTriggerNow();  // its template is still loading
    // By now the template has arrived for a step that is already over. Only a's mask may appear,
    // not x's as well.
    t.Step(3);
    EXPECT_EQ(Masks(true), 1);
    binders["a"]->OnTriggerNow();
    binders["b"]->OnTriggerNow();  // b's mask was made a moment ago, from the loaded template
    t.Step(3);
    EXPECT_EQ(Masks(true), 1);
    ASSERT_NE(Mask(), nullptr);
    // Ending a and b in the same frame has moved the tutorial two steps on, so the single visible
    // mask is c's.
    EXPECT_EQ(service->Mediator()->CurrentSnapData()->StepId, "c");
    binders["c"]->OnTriggerNow();
    binders["d"]->OnTriggerNow();  // the last step, ended as its mask is made
    t.Step(3);
    EXPECT_EQ(completed, std::vector<std::string>{"walk"});
    EXPECT_EQ(Masks(true), 0);
    // Masks leave the screen first and are destroyed later, so the count that includes hidden ones
    // reaches zero only after this wait.
    t.StepSeconds(1.5);
    EXPECT_EQ(Masks(false), 0);

    service->StartTutorial("lapse");
    t.Step(3);
    // Ending p publishes q, and the scene load that follows ends the tutorial before q's mask has
    // settled.
    binders["p"]->OnTriggerNow();
    engine::SceneManager::Current().SceneLoaded().Raise(*canvas->GetScene());  // as q's mask is made
    t.Step(3);
    EXPECT_EQ(Masks(true), 0);
    service->StartTutorial("lapse");
    t.Step(3);
    // A mask left over from the lapsed run would make this 2.
    EXPECT_EQ(Masks(true), 1);
}

// Forgetting the player has three parts that go together: the preferences are cleared, the save is
// deleted once, and saving is stopped. Otherwise none of them happens.
void QuitAndCheck(TutorialTest& test, const std::string& stored, bool forgotten) {
    test.Boot(kRecord, stored);
    // An ordinary setting with no link to tutorials, so its loss shows that all preferences were
    // cleared and not just tutorial data.
    engine::Prefs::SetInt("settingMusic", 1);
    test.service->OnQuit();
    EXPECT_EQ(engine::Prefs::HasKey("settingMusic"), !forgotten);
    EXPECT_EQ(test.save->deletes, forgotten ? 1 : 0);
    EXPECT_EQ(test.save->stopped, forgotten);
}

TEST_F(TutorialTest, QuittingBeforeTheFirstRunTutorialsForgetsThePlayer) { QuitAndCheck(*this, "", true); }

// Only "tap" is listed in gameSessionTutorials, so the unfinished "spare" does not cause the
// player to be forgotten.
TEST_F(TutorialTest, QuittingAfterTheFirstRunTutorialsKeepsEverything) {
    QuitAndCheck(*this, R"({"tutorials":[{"tutorialId":"tap","isComplete":true}]})", false);
}

TEST_F(TutorialTest, ASceneLoadLetsTheTutorialLapseAndItResumesWhereItWas) {
    Boot();
    AddButton("A", {100, 100}, R"([{"_tutorialId": "tap", "_stepId": "a", "_maskId": "m", "pointerClickTrigger": true}])", pressesA);
    AddButton("B", {300, 100}, R"([{"_tutorialId": "tap", "_stepId": "b", "_maskId": "m", "pointerClickTrigger": true}])", pressesB);
    t.Step(2);
    service->StartTutorial("tap");
    t.Step(3);
    TapAt({100, 100});
    ASSERT_NE(service->CurrentTutorial(), nullptr);
    // Raises the event by hand without loading anything, so the buttons and their binders are
    // still there for the second start.
    engine::SceneManager::Current().SceneLoaded().Raise(*canvas->GetScene());
    EXPECT_EQ(service->CurrentTutorial(), nullptr);
    EXPECT_FALSE(service->IsTutorialComplete("tap"));
    service->StartTutorial("tap");
    t.Step(3);
    // Tapping B alone finishes the tutorial, which shows that it resumed at step b and did not ask
    // for A again.
    TapAt({300, 100});
    EXPECT_TRUE(service->IsTutorialComplete("tap"));
}

TEST(TutorialBlockers, BlockedObjectsHearNoTouchAndComeBackWhole) {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    engine::Object* canvasObject = engine::Object::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Object* panel = engine::Object::Create("Panel", canvasObject);
    panel->Rect()->SetAnchors({0, 0}, {1, 1});
    panel->Rect()->SetSizeDelta({0, 0});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Set to false on purpose, for the check after the blocker has been lifted.
    group->SetInteractable(false);
    panel->AddComponent<engine::Image>();
    auto* groupBlocker = panel->AddComponent<Vexmoor::Tutorial::Components::TutorialCanvasGroupBlocker>();
    auto* graphicBlocker = panel->AddComponent<Vexmoor::Tutorial::Components::TutorialGraphicBlocker>();
    engine::Object* camera = engine::Object::Create("Camera", nullptr, false);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::PhysicsRaycaster>();
    auto* raycasterBlocker = camera->AddComponent<Vexmoor::Tutorial::Components::TutorialPhysicsRaycasterBlocker>();
    engine::Object* rock = engine::Object::Create("Rock", nullptr, false);
    rock->GetTransform().SetLocalPosition({50, 50, 100});
    auto* collider = rock->AddComponent<engine::BoxCollider>();
    // Centred at (50, 50, 100), the box covers 30 to 70 in x and y, so a ray through (50, 50)
    // meets it.
    collider->size = {40, 40, 40};
    auto* colliderBlocker = rock->AddComponent<Vexmoor::Tutorial::Components::TutorialColliderBlocker>();
    t.Step(2);
    auto* ui_ = engine::UiSystem::Find();
    // A group that is not interactable still takes the touch; only the blocker takes the panel out
    // of the raycast.
    EXPECT_EQ(ui_->Raycast({10, 10}).object, panel);
    groupBlocker->Activate();
    t.Step();
    EXPECT_EQ(ui_->Raycast({10, 10}).object, nullptr);
    groupBlocker->Deactivate();
    t.Step();
    // The group was not interactable before the block and is afterwards: lifting the block
    // switches it on and does not bring back the earlier value.
    EXPECT_TRUE(group->Interactable());
    graphicBlocker->Activate();
    t.Step();
    EXPECT_EQ(ui_->Raycast({10, 10}).object, nullptr);
    // Past the interface, the world's colliders take the touch while their raycaster is on.
    EXPECT_EQ(engine::PhysicsRaycaster::RaycastAll({50, 50}).object, rock);
    colliderBlocker->Activate();
    // Checked without stepping a frame, unlike the interface checks above: the physics raycast
    // sees the blocker's change at once.
    EXPECT_EQ(engine::PhysicsRaycaster::RaycastAll({50, 50}).object, nullptr);
    colliderBlocker->Deactivate();
    raycasterBlocker->Activate();
    EXPECT_EQ(engine::PhysicsRaycaster::RaycastAll({50, 50}).object, nullptr);
    raycasterBlocker->Deactivate();
    EXPECT_EQ(engine::PhysicsRaycaster::RaycastAll({50, 50}).object, rock);
}

TEST(CutoutImage, TouchesInTheOpeningPassThrough) {
    uitest::UiApp ui;
    engine::Object* canvasObject = engine::Object::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Object* dim = engine::Object::Create("Dim", canvasObject);
    dim->Rect()->SetAnchors({0, 0}, {1, 1});
    dim->Rect()->SetSizeDelta({0, 0});
    auto* cutout = dim->AddComponent<engine::CutoutImage>();
    engine::Object* hole = engine::Object::Create("Hole", canvasObject);
    hole->Rect()->SetAnchors({0, 0}, {0, 0});
    hole->Rect()->SetAnchoredPosition({100, 100});
    // With a centred pivot the opening spans 70 to 130 in both directions, so (100, 100) lies
    // inside it and (200, 200) outside.
    hole->Rect()->SetSizeDelta({60, 60});
    cutout->hole = hole->Rect();
    ui.t.Step(2);
    EXPECT_FALSE(cutout->HitTest({100, 100}));
    EXPECT_TRUE(cutout->HitTest({200, 200}));
    hole->SetActive(false);
    // An inactive hole opens nothing, so the same point is covered again, without a frame in
    // between.
    EXPECT_TRUE(cutout->HitTest({100, 100}));
}

}  // namespace

namespace {

TEST_F(TutorialTest, EachBinderTakesThePublishedStepAsItsEntriesSay) {
    struct Case {
        const char* name;
        const char* binder;  // the binder's fields
        bool blocked, armed;
    };
    // Always is blocked although its entry matches the step. Namesake's entry asks for another
    // object name, so it does not arm and its tutorial-wide block applies. Watcher is armed but
    // may not trigger. Target has a blocking and a matching entry, and the matching one wins.
    const Case cases[] = {
        {"Always", R"({"_blockAlways": true, "_snapList": [{"_tutorialId": "spare", "_stepId": "only"}]})", true, false},
        {"Namesake", R"({"_snapList": [{"_tutorialId": "spare", "_stepId": "only", "checkByObjectName": "Other", "_blockByTutorialId": true}]})", true, false},
        {"Watcher", R"({"_snapList": [{"_tutorialId": "spare", "_stepId": "only", "_disableTriggering": true}]})", false, true},
        {"Target", R"({"_snapList": [{"_tutorialId": "spare", "_blockByTutorialId": true}, {"_tutorialId": "spare", "_stepId": "only"}]})", false, true},
    };
    Boot();
    std::vector<engine::Button*> buttons;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // AddButton needs a counter, but the presses are not looked at here.
        int& ignored = i % 2 ? pressesA : pressesB;
        buttons.push_back(AddButton(cases[i].name, {100.0f + 100.0f * static_cast<float>(i), 100}, "[]", ignored));
        // AddButton fills only the snap list, so the whole set of fields, including _blockAlways,
        // is laid over the binder before the first frame.
        engine::OverwriteFromJson(*buttons.back()->GetComponent<TutorialBinder>(), *base::Json::Parse(cases[i].binder));
    }
    t.Step(2);
    service->StartTutorial("spare");
    t.Step(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A blocked button is a disabled one, because the binder works through the blocker on the
        // same object.
        EXPECT_EQ(!buttons[i]->Enabled(), cases[i].blocked) << cases[i].name;
        EXPECT_EQ(buttons[i]->GetComponent<TutorialBinder>()->IsArmed(), cases[i].armed) << cases[i].name;
    }
    // The watcher activates the step but cannot end it; the target can, once, and its scene
    // handlers are handed the entry that triggered.
    auto* listener = engine::Object::Create("Listener")->AddComponent<TriggerListener>();
    TutorialBinder* target = buttons[3]->GetComponent<TutorialBinder>();
    target->OnTriggered.Add(listener, engine::TypeOf<TriggerListener>().FindAction("Heard"));
    buttons[2]->GetComponent<TutorialBinder>()->OnTriggerNow();
    EXPECT_TRUE(completed.empty());
    target->OnTriggerNow();
    // The first trigger has ended the step, so this second one must do nothing: one completion,
    // one handler call and one event are expected below.
    target->OnTriggerNow();
    EXPECT_EQ(completed, std::vector<std::string>{"spare"});
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].TutorId, "spare");
    EXPECT_EQ(listener->heard[0].StepId, "only");
    EXPECT_TRUE(listener->heard[0].IsActive);
    EXPECT_EQ(analytics->Count("vx_tutorial_completed"), 1);
}

TEST_F(TutorialTest, SkippingMarksEveryStepDoneOnceAndOnlyOnce) {
    Boot(R"({ "maskIds": ["m"], "tutorials": [
      { "_id": "three", "_steps": [{ "_id": "a" }, { "_id": "b" }, { "_id": "c" }] },
      { "_id": "two", "_steps": [{ "_id": "a" }, { "_id": "b" }] }, { "_id": "none" }] })");
    int allComplete = 0;
    service->OnAllTutorialsComplete.Subscribe(analytics, [&allComplete] { ++allComplete; });
    auto* cheat = engine::Object::Create("Cheat")->AddComponent<Vexmoor::Tutorial::Cheats::SkipTutorialsCheat>();
    // Set after the component is added but before the next frame, in which the skip runs.
    cheat->_skipOnStart = true;
    t.Step();
    // One entry for each step: three, two and none make 5. Playing a tutorial keeps a single entry
    // for it instead.
    EXPECT_EQ(save->stored[TutorialManager::TutorialSaveKey]["tutorials"].Items().size(), 5u);
    // True even though "none" is not complete by itself, as checked below.
    EXPECT_TRUE(service->IsTutorialsComplete());
    EXPECT_TRUE(service->IsTutorialComplete("two"));
    // A tutorial without steps gets no entry, so it counts as unfinished afterwards.
    EXPECT_FALSE(service->IsTutorialComplete("none"));
    const int saves = save->saves;
    // With everything already skipped, a second call neither saves again nor raises the
    // all-complete event again.
    cheat->Skip();
    EXPECT_EQ(save->saves, saves);
    EXPECT_EQ(allComplete, 1);
    // Skipping reports neither starts nor completions, so it does not count as playing.
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(TutorialTest, TheSampleChainsItsTwoTutorials) {
    // Without steps each tutorial completes within its own start, so the whole chain runs inside
    // one call and no frame is needed.
    Boot(R"({ "maskIds": ["m"], "tutorials": [{ "_id": "first" }, { "_id": "second" }] })");
    auto* sample = engine::Object::Create("Sample")->AddComponent<Vexmoor::Tutorial::TutorialExampleGameController>();
    sample->_firstTutorId = "first";
    sample->_secondTutorId = "second";
    sample->OnLoaderComplete();
    // The order shows that the second tutorial was started by the completion of the first.
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(analytics->Count("vx_tutorial_started"), 2);
}

}  // namespace

namespace {

TEST(LoaderCompleteHelper, RaisesItsEventAtTheLastChunkAloneAndThenLeaves) {
    uitest::UiApp ui;
    engine::Object* startup = engine::Object::Create("Loader");
    auto* loader = startup->AddComponent<Vexmoor::Loader>();
    // Added after the loader, and no frame runs before the first event, so the helper has to be
    // listening from the moment it is added.
    auto* helper = startup->AddComponent<Vexmoor::Tutorial::Scripts::LoaderCompleteHelper>();
    int raised = 0;
    helper->OnLoadComplete.AddListener(loader->GetLifetime(), [&raised] { ++raised; });
    // The arguments are the chunks loaded so far and the total; only 3 of 3 counts as finished.
    loader->ChunkLoadedEvent.Raise(1, 3);
    loader->ChunkLoadedEvent.Raise(2, 3);
    EXPECT_EQ(raised, 0);
    loader->ChunkLoadedEvent.Raise(3, 3);
    EXPECT_EQ(raised, 1);
    // The reference becomes empty once the component is destroyed, which a plain pointer could not
    // show.
    const engine::Ref<engine::Component> gone = helper;
    ui.t.StepSeconds(1.2);
    EXPECT_EQ(gone.Get(), nullptr);
}

TEST(TestClicker, TintsItsGraphicSpriteAndRendererWhilePressedAndLeavesOutWhatIsMissing) {
    uitest::UiApp ui;
    engine::Object* button = engine::Object::Create("Clicker");
    auto* graphic = button->AddComponent<engine::Image>();
    auto* clicker = button->AddComponent<Vexmoor::Tutorial::Scripts::TestClicker>();
    auto* sprite = engine::Object::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    auto* renderer = engine::Object::Create("Mesh")->AddComponent<engine::MeshRenderer>();
    // The sprite and the renderer are on other objects and have to be assigned; the graphic is
    // deliberately left unassigned.
    clicker->_sprite = sprite;
    clicker->_renderer = renderer;
    clicker->_upColor = base::Color{1, 1, 1, 1};
    clicker->_downColor = base::Color{0.5f, 0.25f, 0, 1};
    // The first frame lets the clicker find its graphic and apply the up colour.
    ui.t.Step();
    EXPECT_EQ(graphic->Color(), clicker->_upColor) << "the graphic on its own object is found by itself";
    engine::PointerEventData press;
    clicker->OnPointerDown(press);
    EXPECT_EQ(graphic->Color(), clicker->_downColor);
    EXPECT_EQ(sprite->Color(), clicker->_downColor);
    // The mesh is tinted through the renderer's own material, so the colour is read from there.
    EXPECT_EQ(renderer->OwnMaterial().GetColor("color"), clicker->_downColor);
    clicker->OnPointerUp(press);
    EXPECT_EQ(sprite->Color(), clicker->_upColor);
    engine::Object::Destroy(&sprite->GetObject());
    // The frame lets the destruction take effect, so the next press meets an empty sprite
    // reference and must still tint the rest.
    ui.t.Step();
    clicker->OnPointerDown(press);  // a target that is gone is left out
    EXPECT_EQ(graphic->Color(), clicker->_downColor);
}

}  // namespace
