/*
 * Runs the scene components in a headless application and checks what they leave in positions,
 * colours, materials, events and active flags. The usual path is to make a component on an
 * inactive object, fill in its fields, show it, advance the clock with Step or StepSeconds, and
 * read the result. Outside conditions come from fakes reached through the fixture: the tilt
 * sensor, device name, screen size, input queue and asset files. The editor camera tests build on
 * the same fixture with a camera already shown. Settings belong before showing, and queued input
 * before the step that is to read it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/physics/physics.h"
#include "engine/ui/immediate_gui.h"
#include "engine/register_types.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_renderer.h"
#include "framework/pool/object_pool.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"
#include "ui/components/activation_behaviours.h"
#include "ui/components/camera_behaviours.h"
#include "ui/components/destroy_behaviours.h"
#include "ui/components/like_editor_camera.h"
#include "ui/components/material_behaviours.h"
#include "ui/components/motion_behaviours.h"
#include "ui/components/scene_loader_behavior.h"
#include "ui/components/scene_space.h"
#include "ui/register_types.h"

namespace {

using engine::Object;
using namespace Vexmoor::Components;

// A tilt reading the test sets by hand. The platform gets a pointer to the fixture's own instance,
// so writing to value changes what the next Acceleration call returns.
class Sensor : public platform::IMotionSensor {
public:
    base::Vec3 value;
    base::Vec3 Acceleration() override { return value; }
};

/// A headless application with the UI floor's types, a tiltable device and a settable screen.
struct Behaviours : ::testing::Test {
    // Declared before the application, so it is destroyed after it: the platform keeps a raw
    // pointer to this sensor.
    Sensor sensor;
    std::unique_ptr<test::TestApp> owned;
    test::TestApp* t = nullptr;

    Behaviours() { Start(1080, 1920); }
    // Replaces the whole application, so a test can call it again for another screen size. The old
    // one is destroyed before the new one is built, so two never exist together, and t must be
    // read afresh afterwards.
    void Start(int width, int height) {
        owned.reset();
        test::TestAppOptions options;
        options.engine = false;
        options.configure = [this](platform::Platform& p) { p.motion = &sensor; };
        owned = std::make_unique<test::TestApp>(options);
        t = owned.get();
        // The screen size is in place before the engine systems are installed and before any
        // object is made.
        t->renderer.width = width;
        t->renderer.height = height;
        engine::RegisterEngineTypes(t->app->Types());
        Vexmoor::RegisterFrameworkTypes(t->app->Types());
        Vexmoor::UI::RegisterScreensTypes(t->app->Types());
        engine::InstallEngineSystems(*t->app, {t->files.AssetPath()});
    }
    /// An object made inactive, given its settings, then shown: as scene data makes it.
    template <typename C>
    C* Make(const std::string& name, Object* parent = nullptr) {
        // The object is switched off before the component is added, so the caller can fill in
        // fields before the component is first enabled. The returned pointer is not owned by the
        // caller, and nothing runs until Show.
        Object* object = Object::Create(name, parent, false);
        object->SetActive(false);
        return object->AddComponent<C>();
    }
    static void Show(engine::Component* c) { c->GetObject().SetActive(true); }
};

TEST_F(Behaviours, ActiveByPlatformShowsOrHidesByTheListedPlatforms) {
    struct Case {
        const char* running;
        bool activateOnThisPlatforms;
        bool active;
    };
    // The list below holds iOS alone, and the object stays active when "running platform is
    // listed" equals the flag. Android with true gives false against true, so hidden; Android with
    // false gives false against false, so shown.
    for (const Case& c : {Case{"Android", true, false}, Case{"iOS", true, true}, Case{"Android", false, true},
                          Case{"iOS", false, false}}) {
        t->device.platformName = c.running;
        auto* only = Make<ActiveByPlatform>(std::string("On") + c.running);
        only->activateOnThisPlatforms = c.activateOnThisPlatforms;
        only->platforms = {engine::RuntimePlatform::IOS};
        Show(only);
        t->Step();
        EXPECT_EQ(only->GetObject().ActiveSelf(), c.active) << c.running << " " << c.activateOnThisPlatforms;
    }
}

TEST_F(Behaviours, TimedActivationAndInvokesWaitTheirOwnClock) {
    Object* target = Object::Create("Target", nullptr, false);
    auto* shows = Make<ActiveTargetByTime>("Shows");
    // The target is active from its creation. With deactivate set, the end of the time hides it
    // instead of showing it.
    shows->TargetObject = target;
    shows->activateOnTime = 1;
    shows->deactivate = true;
    auto* hidden = Make<Deactivator>("Hidden");
    hidden->deactiveOnStart = true;
    auto* scaled = Make<InvokeByTime>("Scaled");
    scaled->TimeToInvoke = 1;
    auto* real = Make<InvokeByTime>("Real");
    real->TimeToInvoke = 1;
    real->Realtime = true;
    int scaledRuns = 0, realRuns = 0;
    base::Lifetime owner;
    scaled->EventsToInvoke.AddListener(owner, [&scaledRuns] { ++scaledRuns; });
    real->EventsToInvoke.AddListener(owner, [&realRuns] { ++realRuns; });
    for (engine::Component* c : std::vector<engine::Component*>{shows, hidden, scaled, real}) Show(c);
    // This frame passes at normal scale, so the scaled clocks already hold about 1/60 of a second
    // before time is stopped.
    t->Step();
    EXPECT_FALSE(hidden->GetObject().ActiveSelf());

    // Frames still run at scale 0, so 1.5 real seconds pass the realtime invoker's limit of 1
    // while the scaled invoker and the timed target stay where they were.
    engine::Time::SetTimeScale(0);
    t->StepSeconds(1.5);
    EXPECT_EQ(realRuns, 1);
    EXPECT_EQ(scaledRuns, 0) << "scaled time stands still";
    EXPECT_TRUE(target->ActiveSelf());
    engine::Time::SetTimeScale(1);
    // The scaled clocks reach about 1.12 and pass 1. Real time is now beyond 2.6 seconds, more
    // than twice the realtime delay, so its count staying at 1 shows that it fires once and does
    // not repeat.
    t->StepSeconds(1.1);
    EXPECT_EQ(scaledRuns, 1);
    EXPECT_EQ(realRuns, 1);
    EXPECT_FALSE(target->ActiveSelf());
}

TEST_F(Behaviours, ScreenAdjustFitsTheDesignSizeToTheScreensShape) {
    struct Case {
        int width, height;
        float pixelsPerUnit, size;
    };
    // Both rows satisfy size = 1080 / (2 × pixelsPerUnit): 1080 / 150 = 7.2 and 1080 / 200 = 5.4.
    // The first screen's shape, 4:3, is 0.75 of 16:9, which turns 100 into 75. The second is wider
    // than 16:9 and stays at 100, and its size follows 1080 although the screen is 900 high.
    for (const Case& c : {Case{1440, 1080, 75, 7.2F}, Case{1950, 900, 100, 5.4F}}) {
        Start(c.width, c.height);
        auto* holder = Make<engine::Camera>("Camera");
        // The adjuster sits on the camera's own object, and both are still inactive here, so they
        // wake together in Show.
        auto* adjust = holder->GetObject().AddComponent<ScreenAdjust>();
        Show(holder);
        t->Step();
        EXPECT_NEAR(adjust->PixelsPerUnit, c.pixelsPerUnit, 1e-3) << c.width;
        EXPECT_NEAR(holder->orthographicSize, c.size, 1e-3) << c.width;
    }
}

TEST_F(Behaviours, ParallaxMovesAgainstTheTiltOnlyWhenFarEnoughFromItsAim) {
    auto* parallax = Make<ParallaxGyroscope>("Back");
    Show(parallax);
    t->Step();
    sensor.value = {0.05F, 0.05F, 0};  // aim 0.07 away: within the dead zone
    // A whole second passes, so an unchanged position means the tilt was ignored and not merely
    // followed slowly.
    t->StepSeconds(1);
    EXPECT_EQ(parallax->GetTransform().LocalPosition(), (base::Vec3{}));
    sensor.value = {1, -1, 0};  // clamped to the limits: aim (-0.25, 0.25)
    t->StepSeconds(1);
    const base::Vec3 p = parallax->GetTransform().LocalPosition();
    EXPECT_LT(p.x, -0.05F);
    EXPECT_GT(p.y, 0.05F);
    // The aim lies on the diagonal, so both axes must have moved by the same amount in opposite
    // directions.
    EXPECT_NEAR(p.x, -p.y, 1e-4);
    // Long enough for the easing to come to rest. Stopping 0.1 short along the diagonal leaves
    // about 0.07 on each axis, so it rests near (-0.18, 0.18) and not on the aim itself.
    t->StepSeconds(20);
    const base::Vec3 rest = parallax->GetTransform().LocalPosition();
    EXPECT_NEAR(base::Vec2::Distance(rest.XY(), {-0.25F, 0.25F}), 0.1, 0.01) << "it rests once within 0.1 of the aim";
}

TEST_F(Behaviours, FollowersTakeTheAxesAndHeadingTheyAreToldTo) {
    Object* lead = Object::Create("Lead", nullptr, false);
    lead->GetTransform().SetLocalPosition({10, 20, 30});
    lead->GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto* xOnly = Make<FollowTarget>("XOnly");
    xOnly->target = &lead->GetTransform();
    // The axes switched off keep the follower's own values, here 0, and do not take the target's
    // 20 and 30.
    xOnly->FollowY = xOnly->FollowZ = false;
    auto* eased = Make<FollowTarget>("Eased");
    eased->target = &lead->GetTransform();
    eased->lerpTime = 1;
    auto* turner = Make<FollowRotationToTarget>("Turner");
    turner->targetPosition = &lead->GetTransform();
    turner->targetRotation = &lead->GetTransform();
    auto* spinner = Make<Rotator>("Spinner");
    spinner->zspeed = 90;
    for (engine::Component* c : std::vector<engine::Component*>{xOnly, eased, turner, spinner}) Show(c);
    t->Step();
    // With no lerpTime set, the follower is on its target after a single frame, unlike the eased
    // one checked next.
    EXPECT_EQ(xOnly->GetTransform().LocalPosition(), (base::Vec3{10, 0, 0}));
    const base::Vec3 step = eased->GetTransform().LocalPosition();
    EXPECT_NEAR(step.x, 10.0 / 60, 1e-3) << "a sixtieth of the way in a frame of a one-second ease";
    EXPECT_NEAR(step.z, 30.0 / 60, 1e-3);
    EXPECT_EQ(turner->GetTransform().LocalPosition(), (base::Vec3{10, 20, 30}));
    t->StepSeconds(1);
    // Position was copied at once, but the heading is turned gradually and stops about 30 degrees
    // short of the target's 90, so it settles near 60.
    EXPECT_NEAR(turner->GetTransform().LocalEulerAngles().y, 90 - 30, 3) << "turns until within the snap";
    // One single step and one second have passed, 61 frames in all: 90 × 61/60 = 91.5 degrees. A
    // frame turns 1.5 degrees, so the tolerance of 0.5 would catch one frame too many or too few.
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 90 * (1 + 1.0 / 60), 0.5);
}

TEST_F(Behaviours, GradientQuadColoursTheSharedMeshCornerByCorner) {
    Object* quad = Object::Create("Quad", nullptr, true);
    quad->SetActive(false);
    auto* renderer = quad->AddComponent<engine::MeshRenderer>();
    auto mesh = std::make_shared<engine::Mesh>();
    // The corners are deliberately out of order and a fifth vertex lies in the middle, so the
    // colours can come out right only if they are matched by position and not by index.
    mesh->SetVertices({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0.5F, 0.5F}});
    renderer->SetSharedMesh(mesh);
    auto* gradient = quad->AddComponent<GradientQuad>();
    // Becoming active is enough to write the colours; no frame is stepped before they are read
    // from the same mesh object.
    quad->SetActive(true);
    const base::Color blue{0, 0, 1, 1}, white = base::Color::White();
    EXPECT_EQ(mesh->Colors(), (std::vector<base::Color>{white, blue, white, blue, base::Color::Clear()}));
    const base::Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 0, 1}, d{1, 1, 0, 1};
    // The arguments go to top left, top right, bottom left and bottom right. Vertex 0 at (0, 0)
    // therefore takes c, vertex 1 at (1, 1) takes b, and the middle vertex, being no corner, stays
    // clear.
    gradient->UpdateColor(a, b, c, d);
    EXPECT_EQ(mesh->Colors(), (std::vector<base::Color>{c, b, d, a, base::Color::Clear()}));
}

TEST_F(Behaviours, MaterialAnimatorsChangeOnlyTheirGraphicsOwnCopy) {
    auto shared = std::make_shared<engine::Material>();
    auto* image = Object::Create("Glow")->AddComponent<engine::Image>();
    auto* other = Object::Create("Other")->AddComponent<engine::Image>();
    // Both images begin with the same material object, so a write that missed the private copy
    // would show up in shared and in the other image.
    image->SetMaterial(shared);
    other->SetMaterial(shared);
    auto* timeOf = Make<AnimatedMaterial>("Time");
    timeOf->targetImage = image;
    timeOf->MaterialProperty = "phase";
    timeOf->AnimationSpeed = 2;
    auto* runs = Make<MaterialAnimation>("Runs");
    runs->targetImage = other;
    runs->MaterialProperties = {"sweep", "fade"};
    runs->AnimationPauseTime = 1;
    auto* helper = Make<MaterialAnimatorHelper>("Helper");
    // The helper drives the same image as the "phase" animator. Both values are later read from
    // that image's one material, so neither component may throw away the other's copy.
    helper->targetImage = image;
    helper->_propertyOne = "one";
    helper->_valueOne = 0.25F;
    for (engine::Component* c : std::vector<engine::Component*>{timeOf, runs, helper}) Show(c);
    t->StepSeconds(0.5);
    EXPECT_FALSE(shared->HasProperty("phase"));
    EXPECT_NE(image->GetMaterial(), shared);
    EXPECT_NEAR(*image->GetMaterial()->GetFloat("phase"), 2 * engine::Time::TimeSinceStart(), 1e-4);
    EXPECT_EQ(image->GetMaterial()->GetFloat("one"), 0.25F);
    // The run climbs from 0 to 1 in one second. The tolerance of 0.04 allows for about two frames.
    EXPECT_NEAR(*other->GetMaterial()->GetFloat("sweep"), 0.5, 0.04);
    t->StepSeconds(0.6);  // past 1: back to 0, resting
    const float rested = *other->GetMaterial()->GetFloat("fade");
    t->StepSeconds(0.5);
    EXPECT_EQ(*other->GetMaterial()->GetFloat("fade"), rested) << "nothing moves while it rests";
    // About 2.3 seconds in all: the run ends near 1, the rest near 2, and the new run is then
    // about 0.3 along, which is below the 0.5 tested.
    t->StepSeconds(0.7);
    EXPECT_LT(*other->GetMaterial()->GetFloat("fade"), 0.5F) << "a new run starts from 0";
}

TEST_F(Behaviours, DestroyByTimeLeavesItsEffectOncePerExpiryAndStartsAgainWhenRecycled) {
    Object* effect = Object::Create("Puff", nullptr, false);
    Object* shelf = Object::Create("Prototypes", nullptr, false);
    // With an inactive parent the template does not count as active in the scene, so its own timer
    // does not run out while it serves as a prototype.
    shelf->SetActive(false);
    Object* templ = Object::Create("Spark", shelf, false);
    auto* expiring = templ->AddComponent<DestroyByTime>();
    expiring->lifetime = 1;
    expiring->isRecycle = true;
    expiring->destroyEffect = effect;
    Object* copy = Vexmoor::ObjectPool::ObjectPool::Spawn(templ);
    ASSERT_NE(copy, nullptr);
    auto* timer = copy->GetComponent<DestroyByTime>();
    int raised = 0;
    base::Lifetime owner;
    // The listener goes on the spawned copy's timer, not on the template's, because it is the copy
    // that expires.
    timer->DestroyEvent.Subscribe(owner, [&raised](Object*) { ++raised; });
    t->StepSeconds(0.9);
    EXPECT_TRUE(copy->ActiveSelf());
    t->StepSeconds(0.2);
    EXPECT_FALSE(copy->ActiveSelf()) << "handed back to the pool";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Vexmoor::ObjectPool::ObjectPool::CountSpawned(effect), 1);
    // Two more lifetimes pass while the copy lies in the pool, and the event must not be raised
    // again.
    t->StepSeconds(2);
    EXPECT_EQ(raised, 1);
    // Shown again by hand, the pool no longer counts it as handed out: its next expiry destroys it.
    copy->SetActive(true);
    t->StepSeconds(0.9);
    EXPECT_TRUE(copy->ActiveSelf()) << "the lifetime starts again";
    t->StepSeconds(0.2);
    // The same subscription hears the second expiry, so going back to the pool did not drop the
    // listener.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Vexmoor::ObjectPool::ObjectPool::CountSpawned(effect), 2);

    auto* plain = Make<DestroyByTime>("Plain");
    plain->lifetime = 0.5F;
    plain->destroyEffect = effect;
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle after
    // the step below. Without isRecycle the object is destroyed and not pooled, but the effect is
    // still spawned, making three in total.
    engine::Ref<Object> gone = &plain->GetObject();
    Show(plain);
    t->StepSeconds(0.6);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Vexmoor::ObjectPool::ObjectPool::CountSpawned(effect), 3);
}

TEST_F(Behaviours, DestroyByTimeDestroyedWithItsSceneLeavesNothingBehind) {
    t->files.Put("assets/scenes/index.json", R"({"scenes": ["One", "Two"]})");
    t->files.Put("assets/scenes/One.json", R"({"objects": [
        {"name": "Spark", "components": [{"type": "DestroyByTime", "lifetime": 10}]},
        {"name": "Holder", "children": [{"name": "Ember", "components": [{"type": "DestroyByTime", "lifetime": 10}]}]}]})");
    t->files.Put("assets/scenes/Two.json", R"({"objects": [{"name": "Empty"}]})");
    auto& scenes = engine::SceneManager::Current();
    ASSERT_TRUE(scenes.LoadScene("One"));
    Object* puff = Object::Create("Puff", nullptr, false);
    // The effect is made while scene One is loaded. It has to outlive that scene, or there would
    // be nothing valid to count spawns of at the end.
    Object::KeepAcrossSceneLoads(puff);
    int raised = 0;
    base::Lifetime owner;
    // Covers a timer on a root object and one on a child, since the child goes down with its
    // parent. Both lifetimes are 10 seconds, so neither can expire by itself within the few frames
    // stepped here.
    for (const char* name : {"Spark", "Holder/Ember"}) {
        engine::Scene& scene = engine::World::Current().ActiveScene();
        Object* found = std::string(name) == "Spark" ? scene.FindRoot("Spark") : scene.FindRoot("Holder")->Find("Ember");
        auto* timer = found->GetComponent<DestroyByTime>();
        timer->destroyEffect = puff;
        timer->DestroyEvent.Subscribe(owner, [&raised](Object*) { ++raised; });
    }
    t->Step();
    ASSERT_TRUE(scenes.LoadScene("Two"));
    t->Step(3);
    EXPECT_EQ(raised, 2) << "the listeners still hear of it";
    // The one root is Empty. An effect spawned during the teardown would have shown up here or in
    // the count below.
    EXPECT_EQ(engine::World::Current().ActiveScene().RootCount(), 1U);
    EXPECT_EQ(Vexmoor::ObjectPool::ObjectPool::CountSpawned(puff), 0) << "but no effect is left where nothing lives";
    EXPECT_EQ(t->log.Count(base::LogLevel::Error), 0);
}

TEST_F(Behaviours, DestroyByCameraDistanceWaitsOneIntervalAfterEnabling) {
    auto* camera = Make<engine::Camera>("Camera");
    Show(camera);
    auto* far = Make<DestroyByCameraDistance>("Far");
    far->distance = 10;
    far->checkInterval = 2;
    // Fifty units from a camera at the origin is beyond the limit of 10 from the very first frame,
    // so surviving until 1.9 seconds is due to the interval alone. The first check, at 2 seconds,
    // destroys it.
    far->GetTransform().SetLocalPosition({0, 50, 0});
    int raised = 0;
    base::Lifetime owner;
    far->DestroyEvent.Subscribe(owner, [&raised](Object*) { ++raised; });
    engine::Ref<Object> watched = &far->GetObject();
    Show(far);
    t->StepSeconds(1.9);
    EXPECT_TRUE(watched);
    t->StepSeconds(0.3);
    EXPECT_FALSE(watched);
    EXPECT_EQ(raised, 1);
}

TEST_F(Behaviours, CamerasFitABoxAndLookAtTheirTarget) {
    auto* helper = Make<BoundsHelper>("Box");
    helper->GetTransform().SetLocalPosition({0, 0, 10});
    helper->_size = {4, 2, 0};
    helper->_centerShift = {1, 0, 0};
    Show(helper);
    // The centre is the object's position plus the shift: (0, 0, 10) + (1, 0, 0).
    EXPECT_EQ(helper->aabb.center, (base::Vec3{1, 0, 10}));
    EXPECT_EQ(helper->Width(), 4);
    EXPECT_EQ(helper->Height(), 2);
    // The box was already set up when shown. Adding the size of 4 to the current width of 4 would
    // give 8, so repeated calls must start from the remembered size.
    helper->Setup();
    EXPECT_EQ(helper->Width(), 4) << "the size is added to the size remembered the first time";

    auto* camera = Make<engine::Camera>("Camera");
    auto* fit = camera->GetObject().AddComponent<FitCameraToBounds>();
    fit->Bounds = helper;
    camera->orthographic = false;
    Show(camera);
    t->Step();
    EXPECT_GT(fit->_distance, 0) << "measured from the camera to the box, and kept";

    Object* target = Object::Create("Target", nullptr, false);
    target->GetTransform().SetLocalPosition({0, 0, 10});
    auto* rig = Make<PerspectiveCameraSetup>("Rig");
    rig->_shiftPos = {0, 10, 0};
    rig->_upAxis = {0, 1, 0};
    Show(rig);
    t->Step();
    EXPECT_EQ(rig->GetTransform().LocalPosition(), (base::Vec3{})) << "nothing without a target";
    // The target is given only after a frame without one, which shows that a null target leaves
    // the rig in place and that a later one is picked up on the next frame.
    rig->_lookTarget = &target->GetTransform();
    t->Step();
    // From 10 up, down to a point 10 ahead: 45 degrees down, kept as the angle.
    EXPECT_NEAR(rig->_xAngle, 45, 1e-3);
    EXPECT_NEAR(rig->GetTransform().LocalEulerAngles().y, 0, 1e-3);
    // Once locked, the rig takes _xAngle as it is given and no longer works it out from the
    // target, so the 20 set here survives the step.
    rig->_lockLookAt = true;
    rig->_xAngle = 20;
    t->Step();
    EXPECT_EQ(rig->GetTransform().LocalEulerAngles(), (base::Vec3{20, 0, 0}));
}

TEST_F(Behaviours, TriggerEventRunsItsActionsWhenABoxComesIn) {
    auto* trigger = Make<TriggerEvent>("Gate");
    // The box is marked as a trigger while the object is still inactive, so it is one from the
    // moment it takes part in physics.
    trigger->GetObject().AddComponent<engine::BoxCollider>()->isTrigger = true;
    int entered = 0;
    base::Lifetime owner;
    trigger->EnterEvent.AddListener(owner, [&entered] { ++entered; });
    Show(trigger);
    Object* ball = Object::Create("Ball", nullptr, false);
    ball->GetTransform().SetLocalPosition({3, 0, 0});
    ball->AddComponent<engine::BoxCollider>();
    t->Step();
    EXPECT_EQ(entered, 0);
    ball->GetTransform().SetLocalPosition({0, 0, 0});
    // The ball stays inside for both steps, yet the count is 1: the event marks coming in, not
    // being inside.
    t->Step(2);
    EXPECT_EQ(entered, 1);
}

// Adds a perspective camera with the editor rig on the same object, shown and stepped once before
// a test body starts. The base constructor has already built the application, which Make depends
// on. Key and mouse helpers just queue events, so nothing happens until the next step.
struct EditorCamera : Behaviours {
    using Key = engine::Key;
    LikeEditorCamera* rig = nullptr;
    engine::Camera* camera = nullptr;

    EditorCamera() {
        camera = Make<engine::Camera>("Camera");
        camera->orthographic = false;
        rig = camera->GetObject().AddComponent<LikeEditorCamera>();
        Show(camera);
        t->Step();
    }
    void Press(Key key, bool down) { t->input.queued.push_back(platform::KeyEvent{key, down}); }
    // Positions are pixels from the top left of the 1080 × 1920 screen, so (540, 960) is its
    // middle. Moves pass -1 because no button is involved.
    void Mouse(platform::MouseEvent::Kind kind, int button, base::Vec2 fromTopLeft) {
        t->input.queued.push_back(platform::MouseEvent{kind, button, fromTopLeft});
    }
    base::Vec3 Position() const { return rig->GetTransform().LocalPosition(); }
};

TEST_F(EditorCamera, KeysMoveItInItsOwnSpaceAndShiftDoublesTheSpeed) {
    struct Case {
        engine::Key key;
        bool shift;
        base::Vec3 perSecond;
    };
    // With this heading, right is -z. That is why D is expected to give (0, 0, -5), and S with
    // shift 5 × 2 = 10 units backwards along -x.
    rig->GetTransform().SetLocalEulerAngles({0, 90, 0});  // looking along +x
    for (const Case& c : {Case{Key::W, false, {5, 0, 0}}, Case{Key::D, false, {0, 0, -5}},
                          Case{Key::S, true, {-10, 0, 0}}}) {
        rig->GetTransform().SetLocalPosition({});
        if (c.shift) Press(Key::LeftShift, true);
        Press(c.key, true);
        t->StepSeconds(1);
        // The keys are released and a frame is stepped so that no held key leaks into the next
        // case. The position is read after that frame, which the tolerance of 0.25 leaves room
        // for.
        Press(c.key, false);
        Press(Key::LeftShift, false);
        t->Step();
        const base::Vec3 p = Position();
        EXPECT_NEAR(p.x, c.perSecond.x, 0.25) << static_cast<int>(c.key);
        EXPECT_NEAR(p.z, c.perSecond.z, 0.25) << static_cast<int>(c.key);
        EXPECT_NEAR(p.y, 0, 1e-3);
    }
}

TEST_F(EditorCamera, FPicksTheBoxUnderTheMouseTintsItRedForAMomentAndOrbitsIt) {
    Object* box = Object::Create("Crate", nullptr, true);
    box->Rect()->SetSizeDelta({1, 1});
    box->GetTransform().SetLocalPosition({0, 0, 8});
    box->AddComponent<engine::BoxCollider>();
    auto* look = box->AddComponent<engine::Image>();
    auto shared = std::make_shared<engine::Material>();
    shared->SetColor("color", {0, 0, 1, 1});
    look->SetMaterial(shared);
    // The middle of the screen makes the picking ray run straight along +z from the origin into
    // the crate.
    Mouse(platform::MouseEvent::Kind::Move, -1, {540, 960});
    Press(Key::F, true);
    t->Step(2);
    ASSERT_EQ(rig->OrbitTarget.Get(), &box->GetTransform());
    // The ray meets the near face half a unit before the centre at 8, so the distance is 7.5. The
    // orbit below then uses that 7.5 as its radius about the crate's centre.
    EXPECT_NEAR(rig->_distanceOrbit, 7.5, 1e-3);
    EXPECT_EQ(look->GetMaterial()->GetColor("color"), (base::Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->GetColor("color"), (base::Color{0, 0, 1, 1})) << "the shared material stays";
    t->StepSeconds(0.3);
    EXPECT_EQ(look->GetMaterial()->GetColor("color"), (base::Color{0, 0, 1, 1}));

    // Alt, the left button and the drag are queued together and handled in one step, so orbiting
    // starts and turns within the same frame.
    Press(Key::LeftAlt, true);
    Mouse(platform::MouseEvent::Kind::ButtonDown, engine::KeyboardMouse::kLeft, {540, 960});
    Mouse(platform::MouseEvent::Kind::Move, -1, {560, 960});
    t->Step();
    EXPECT_TRUE(rig->IsOrbiting());
    // Twenty pixels are two steps: 2 × 50 × 7.5 × 0.02 = 15 degrees round the crate.
    EXPECT_NEAR(rig->GetTransform().LocalEulerAngles().y, 15, 1e-3);
    const base::Vec3 p = Position();
    EXPECT_NEAR(Distance(p, {0, 0, 8}), 7.5, 1e-3);
    // A drag of 1040 pixels, ending below the screen's edge, asks for far more pitch than is
    // allowed.
    Mouse(platform::MouseEvent::Kind::Move, -1, {560, 2000});
    t->Step();
    EXPECT_NEAR(rig->GetTransform().LocalEulerAngles().x, 45, 1e-3) << "the pitch is held to the limit";
}

TEST_F(EditorCamera, TheHelpShowsFiveLabelsWhenAskedFor) {
    // The help is off by default, so a frame draws no labels until the flag is set.
    t->Step();
    EXPECT_TRUE(engine::ImmediateGui::Shown().empty());
    rig->ShowGUIHelp = true;
    t->Step();
    const auto& labels = engine::ImmediateGui::Shown();
    ASSERT_EQ(labels.size(), 5U);
    EXPECT_EQ(labels[0].text, "Zoom:Scroll MouseWheel.");
    EXPECT_EQ(labels[0].rect, (base::Rect{10, 10, 400, 20}));
    // Rows are 20 apart starting at 10, so the fifth lies at 10 + 4 × 20 = 90. The last one is
    // also wider than the first, and bold.
    EXPECT_EQ(labels[4].rect, (base::Rect{10, 90, 500, 20}));
    EXPECT_TRUE(labels[4].style.bold);
}

}  // namespace
