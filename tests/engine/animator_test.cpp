/*
 * Steps an animator in quarter seconds over a small popup hierarchy and checks what each step
 * leaves behind. Parameters set from code choose the transitions, the current state's clip
 * advances with time, its tracks write to the objects and a stub component, and its events call
 * the stub's actions by name. One controller, parsed from JSON and looked up again as an asset,
 * serves the whole fixture. The last test feeds faulty JSON to the parser and checks the errors it
 * returns.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/tween/animated_properties.h"
#include "tests/support/test_app.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Object;

/// Stands in for a popup: the hide animation's end calls its action.
class PopupStub : public engine::Component, public engine::IAnimatedAlpha {
public:
    int destroyCalls = 0;
    int openedCalls = 0;
    // Lets a test make the action destroy the very object whose animator is calling it.
    bool destroyOnCall = false;
    int* destroyCounter = nullptr;  // outlives the stub
    float alpha = 1;
    float glow = 0;

    void DestroyPopup() {
        ++destroyCalls;
        // Counted outside the component and before the destroy, so a test can still read the
        // number once the stub is gone.
        if (destroyCounter) ++*destroyCounter;
        if (destroyOnCall) Object::Destroy(&GetObject());
    }
    void AnimationOpenedEnd() { ++openedCalls; }
    float AnimatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float a) override { alpha = a; }

    static void Describe(engine::TypeBuilder<PopupStub>& b) {
        // The names given here are the ones that the controller's Field track and clip events
        // refer to, so renaming one side alone breaks the link.
        b.Field("glow", &PopupStub::glow);
        b.Action<&PopupStub::DestroyPopup>("DestroyPopup");
        b.Action<&PopupStub::AnimationOpenedEnd>("AnimationOpenedEnd");
    }
};

// Key times are multiples of 0.25 s, so quarter steps land exactly on them. The show and hide
// clips end with their last key at 0.5 s, while "shown" sets its own length of 1 s because its
// last key comes half way. Exit time 1 means one full pass of the clip. Pulse can be entered from
// any state, but only when the trigger is set and level is above 2 at the same time.
constexpr const char* kPopupController = R"({
  "parameters": [{"name": "isShow", "type": "Bool"}, {"name": "pulse", "type": "Trigger"},
                 {"name": "level", "type": "Int"}],
  "clips": [
    {"name": "hidden", "tracks": [{"path": "Panel", "property": "Scale", "keys": [{"time": 0, "value": [0, 0, 1]}]}]},
    {"name": "show", "tracks": [
        {"path": "Panel", "property": "Scale", "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 0.5, "value": [1, 1, 1]}]},
        {"property": "Alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
        {"property": "Field", "component": "PopupStub", "field": "glow", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}]}],
     "events": [{"time": 0.5, "action": "AnimationOpenedEnd"}]},
    {"name": "shown", "length": 1, "tracks": [{"path": "Panel/Badge", "property": "Active", "interpolation": "Constant",
        "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]},
    {"name": "hide", "tracks": [
        {"path": "Panel", "property": "Scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [0, 0, 1]}]}],
     "events": [{"time": 0.5, "action": "DestroyPopup"}]}
  ],
  "layers": [{
    "defaultState": "Hidden",
    "states": [{"name": "Hidden", "clip": "hidden"}, {"name": "Show", "clip": "show"},
               {"name": "Shown", "clip": "shown", "loop": true}, {"name": "Hide", "clip": "hide"},
               {"name": "Pulse", "clip": "shown"}],
    "transitions": [
      {"from": "Hidden", "to": "Show", "conditions": [{"parameter": "isShow", "mode": "If"}]},
      {"from": "Show", "to": "Shown", "hasExitTime": true, "exitTime": 1},
      {"from": "Show", "to": "Hide", "conditions": [{"parameter": "isShow", "mode": "IfNot"}]},
      {"from": "Shown", "to": "Hide", "conditions": [{"parameter": "isShow", "mode": "IfNot"}]},
      {"from": "Any", "to": "Pulse", "conditions": [{"parameter": "pulse", "mode": "If"},
                                                    {"parameter": "level", "mode": "Greater", "threshold": 2}]}
    ]
  }]
})";

struct AnimatorTest : ::testing::Test {
    test::TestApp t;
    Object* popup = nullptr;
    Object* panel = nullptr;
    Object* badge = nullptr;
    PopupStub* stub = nullptr;
    Animator* animator = nullptr;

    AnimatorTest() {
        std::vector<std::string> errors;
        auto controller = AnimatorController::Parse(kPopupController, "popup.json", &errors);
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The parser's result is added under a path and fetched again through Find, so the fixture
        // also covers the lookup that takes the asset path.
        engine::Assets::Current().Add("anim/popup", std::const_pointer_cast<AnimatorController>(controller));
        popup = Object::Create("Popup");
        // These names match the track paths "Panel" and "Panel/Badge", which start from the object
        // that holds the animator. Tracks with no path act on that object itself, where the stub
        // sits.
        panel = Object::Create("Panel", popup);
        badge = Object::Create("Badge", panel);
        stub = popup->AddComponent<PopupStub>();
        animator = popup->AddComponent<Animator>();
        animator->SetController(AnimatorController::Find("anim/popup"));
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // Takes n separate steps of 0.25 s, not one long step, so transitions and events are handled
    // between them.
    void Quarter(int n = 1) { t.Step(n, 0.25); }
};

TEST_F(AnimatorTest, BoolDrivesShowAndHideAndTheEndEventCallsItsActionOnce) {
    Quarter();
    EXPECT_EQ(State(), "Hidden");
    EXPECT_EQ(panel->GetTransform().LocalScale(), (base::Vec3{0, 0, 1}));
    animator->SetBool("isShow", true);
    // One step both takes the transition and moves 0.25 s into the 0.5 s clip. At half way the
    // scale and alpha are 0.5, and glow, which runs from 0 to 2, is 1.
    Quarter();
    EXPECT_EQ(State(), "Show");
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(stub->alpha, 0.5f);
    EXPECT_FLOAT_EQ(stub->glow, 1);
    EXPECT_EQ(stub->openedCalls, 0);
    Quarter();
    EXPECT_EQ(stub->openedCalls, 1);  // at the clip's end, once
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1);
    // The clip reached its end in the step before, and the exit-time transition is seen to have
    // been taken after this one.
    Quarter();
    EXPECT_EQ(State(), "Shown");  // by exit time
    EXPECT_EQ(stub->openedCalls, 1);
    EXPECT_TRUE(badge->ActiveSelf());  // the looping clip turns it off half way through each pass
    animator->SetBool("isShow", false);
    Quarter();
    EXPECT_EQ(State(), "Hide");
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.5f);
    Quarter();
    EXPECT_EQ(stub->destroyCalls, 1);
    // Hide does not loop and has no way out under these parameters, so the state holds its end for
    // two more seconds without firing the event again.
    Quarter(8);
    EXPECT_EQ(stub->destroyCalls, 1);
    EXPECT_EQ(State(), "Hide");
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, AnActionThatDestroysTheObjectEndsTheAnimatorSafely) {
    int destroyed = 0;
    stub->destroyOnCall = true;
    stub->destroyCounter = &destroyed;
    // Playing the state directly skips the conditions. Two quarters then reach the event at 0.5 s,
    // which destroys the popup in the middle of the animator's own update.
    animator->Play("Hide");
    Quarter(2);
    EXPECT_EQ(destroyed, 1);
    Quarter(4);  // the object is gone; nothing runs on it again
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsStartAndLoopingEventsComeEachPass) {
    animator->SetBool("isShow", true);  // else the controller leaves for Hide at once
    // The last argument is a fraction of the clip: 0.5 of 0.5 s starts it at 0.25 s, and the next
    // quarter brings it to the end and its event.
    animator->Play("Show", -1, 0.5f);
    Quarter();
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1);  // 0.25 s in, from half way
    EXPECT_EQ(stub->openedCalls, 1);
    // Asking for Show again without a start position goes back to time 0, hence a scale of 0.5
    // after one quarter.
    animator->Play("Show");
    Quarter();
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.5f);
    Quarter();
    EXPECT_EQ(stub->openedCalls, 2);
    // The looping state's badge turns on at the start of each pass and off half way.
    animator->Play("Shown");
    std::vector<bool> active;
    for (int i = 0; i < 8; ++i) {
        Quarter();
        active.push_back(badge->ActiveSelf());
    }
    // The clip lasts 1 s and switches at 0.5 s, so the quarters of a pass read on, off, off. The
    // fourth lands at 1.0 s, which is already the start of the next pass and reads on again.
    EXPECT_EQ(active, (std::vector<bool>{true, false, false, true, true, false, false, true}));
    // Two seconds over a 1 s clip: the value counts completed passes and does not wrap back to 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndConditionsCompareNumbers) {
    animator->SetTrigger("pulse");
    Quarter();
    EXPECT_EQ(State(), "Hidden");  // level is not above 2
    // The trigger set earlier is still waiting, since a transition that is not taken does not use
    // it up. With level at 3 the next step can go to Pulse.
    animator->SetInteger("level", 3);
    EXPECT_EQ(animator->GetInteger("level"), 3);
    Quarter();
    EXPECT_EQ(State(), "Pulse");
    // Level is still 3, so a trigger left over from before would lead straight back to Pulse.
    animator->Play("Hidden");
    Quarter();
    EXPECT_EQ(State(), "Hidden");  // the trigger went with the first transition
    animator->SetTrigger("pulse");
    animator->ResetTrigger("pulse");
    Quarter();
    EXPECT_EQ(State(), "Hidden");
}

TEST_F(AnimatorTest, MissingParametersAndStatesWarnAndChangeNothing) {
    animator->SetBool("nope", true);
    animator->SetFloat("isShow", 1);  // a bool, not a float
    EXPECT_FALSE(animator->GetBool("nope"));
    animator->Play("Nowhere");
    Quarter();
    EXPECT_EQ(State(), "Hidden");
    // One warning for each of the four calls: two setters, the getter and the unknown state. It is
    // counted before the animator without a controller is tried, which keeps that part out of the
    // number.
    EXPECT_EQ(t.log.Count(base::LogLevel::Warning), 4);
    Animator* bare = Object::Create("bare")->AddComponent<Animator>();
    bare->Play("Show");
    bare->SetTrigger("x");
    Quarter();
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeIsFrozen) {
    Animator* other = Object::Create("other")->AddComponent<Animator>();
    // The second animator needs a Panel of its own, as the track path is resolved below its own
    // object. The controller asset is shared, yet parameters and time belong to each animator.
    Object::Create("Panel", &other->GetObject());
    other->SetController(AnimatorController::Find("anim/popup"));
    other->updateMode = engine::AnimatorUpdateMode::Unscaled;
    animator->SetBool("isShow", true);
    other->SetBool("isShow", true);
    animator->Play("Show");
    other->Play("Show");
    engine::Time::SetTimeScale(0);
    Quarter();
    // With scaled time standing still, Show stays at its first key, while the unscaled animator
    // below moves on 0.25 s to half size.
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(other->GetObject().Find("Panel")->GetTransform().LocalScale().x, 0.5f);
    // The scale is changed through a static call and not on an object of this fixture, so the test
    // puts it back before it ends.
    engine::Time::SetTimeScale(1);
}

TEST(AnimatorControllerParse, FaultsAreReportedWithTheirPlace) {
    test::TestApp t{false};  // only the systems this test adds
    // Each case pairs a faulty controller with a fragment that its first error must contain. They
    // cover broken references, a value of the wrong size, a misspelt key, which must not be
    // silently ignored, and text that breaks off.
    const struct { const char* json; const char* fault; } cases[] = {
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]}]})", "unknown state B"},
        {R"({"clips": [{"name": "c", "tracks": [{"property": "Scale", "keys": [{"time": 0, "value": 1}]}]}]})", "3 numbers"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "none"}]}]})", "no clip none"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A",
            "conditions": [{"parameter": "p"}]}]}]})", "unknown parameter p"},
        {R"({"layerz": []})", "layerz"},
        {R"({"layers": [)", "line"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorController::Parse(c.json, "bad.json", &errors), nullptr) << c.json;
        // Has to stop the test when nothing was reported, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
    }
}

}  // namespace
