#include <gtest/gtest.h>

#include "engine/input/keyboard_mouse.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/immediate_gui.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Key;
using engine::KeyboardMouse;
using engine::Object;
using Kind = platform::MouseEvent::Kind;

struct InputPhysics : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;

    void Queue(platform::InputEvent e) { t.input.queued.push_back(e); }
    engine::BoxCollider* Box(const char* name, base::Vec3 at, bool trigger = false) {
        Object* o = Object::Create(name, nullptr, false);
        o->GetTransform().SetLocalPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = trigger;
        return box;
    }
};

TEST_F(InputPhysics, KeysAndTheMouseAreHeldFromTheirPressToTheirRelease) {
    Queue(platform::KeyEvent{Key::W, true});
    Queue(platform::MouseEvent{Kind::Move, -1, {100, 1900}});
    Queue(platform::MouseEvent{Kind::ButtonDown, KeyboardMouse::kMiddle, {110, 1890}});
    Queue(platform::ScrollEvent{{110, 1890}, {0, 2}});
    t.Step();
    EXPECT_TRUE(KeyboardMouse::KeyHeld(Key::W));
    EXPECT_TRUE(KeyboardMouse::KeyWentDown(Key::W));
    EXPECT_FALSE(KeyboardMouse::KeyHeld(Key::A));
    EXPECT_TRUE(KeyboardMouse::ButtonHeld(KeyboardMouse::kMiddle));
    EXPECT_EQ(KeyboardMouse::MousePosition(), (base::Vec2{110, 30})) << "origin at the bottom left";
    EXPECT_EQ(KeyboardMouse::MouseDelta(), (base::Vec2{10, 10}));
    EXPECT_EQ(KeyboardMouse::Wheel(), 2);
    t.Step();
    EXPECT_TRUE(KeyboardMouse::KeyHeld(Key::W));
    EXPECT_FALSE(KeyboardMouse::KeyWentDown(Key::W));
    EXPECT_EQ(KeyboardMouse::MouseDelta(), (base::Vec2{}));
    EXPECT_EQ(KeyboardMouse::Wheel(), 0);
    Queue(platform::KeyEvent{Key::W, false});
    Queue(platform::MouseEvent{Kind::ButtonUp, KeyboardMouse::kMiddle, {110, 1890}});
    t.Step();
    EXPECT_FALSE(KeyboardMouse::KeyHeld(Key::W));
    EXPECT_FALSE(KeyboardMouse::ButtonHeld(KeyboardMouse::kMiddle));
}

TEST_F(InputPhysics, ARayFromTheCameraMeetsTheNearestBox) {
    Box("Far", {0, 0, 20});
    Box("Near", {0, 0, 10});
    Box("Aside", {5, 0, 5});
    Object* eye = Object::Create("Eye", nullptr, false);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = false;
    const engine::Ray ray = engine::Physics::ScreenPointToRay(*camera, {540, 960});
    const auto hit = engine::Physics::Raycast(ray, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Near");
    EXPECT_NEAR(hit->distance, 9.5, 1e-4);
    EXPECT_FALSE(engine::Physics::Raycast(ray, 9));
    // Turned a quarter about y, the camera looks along +x.
    eye->GetTransform().SetLocalEulerAngles({0, 90, 0});
    const auto side = engine::Physics::Raycast(engine::Physics::ScreenPointToRay(*camera, {540, 960}), 1000);
    EXPECT_FALSE(side);
    eye->GetTransform().SetLocalPosition({0, 0, 5});
    const auto turned = engine::Physics::Raycast(engine::Physics::ScreenPointToRay(*camera, {540, 960}), 1000);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->collider->GetObject().Name(), "Aside");
}

class EnterCounter : public engine::Component, public engine::ITriggerEnterHandler {
public:
    int entered = 0;
    void OnTriggerEnter(engine::BoxCollider&) override { ++entered; }
};

TEST_F(InputPhysics, ATriggerHearsEachEntryOnce) {
    auto* gate = Box("Gate", {0, 0, 0}, true);
    auto* counter = gate->GetObject().AddComponent<EnterCounter>();
    auto* ball = Box("Ball", {5, 0, 0});
    t.Step();
    EXPECT_EQ(counter->entered, 0);
    ball->GetTransform().SetLocalPosition({0.5F, 0, 0});
    t.Step(3);
    EXPECT_EQ(counter->entered, 1);
    ball->GetTransform().SetLocalPosition({5, 0, 0});
    t.Step();
    ball->GetTransform().SetLocalPosition({0, 0, 0});
    t.Step();
    EXPECT_EQ(counter->entered, 2);
    Object::Destroy(&ball->GetObject());
    t.Step(2);
    EXPECT_EQ(counter->entered, 2);
}

class Labeller : public engine::Component, public engine::IImmediateGui {
public:
    bool draw = true;
    void OnEnabled() override { engine::ImmediateGui::Join(*this); }
    void OnDisabled() override { engine::ImmediateGui::Leave(*this); }
    void OnGui() override {
        if (draw) engine::ImmediateGui::Label({10, 10, 400, 20}, "Hello", {});
    }
};

TEST_F(InputPhysics, TheGuiShowsWhatThisFramesPassAskedFor) {
    auto* labeller = Object::Create("Labeller")->AddComponent<Labeller>();
    engine::ImmediateGui::Label({0, 0, 1, 1}, "outside a pass", {});
    t.Step();
    ASSERT_EQ(engine::ImmediateGui::Shown().size(), 1U);
    EXPECT_EQ(engine::ImmediateGui::Shown()[0].text, "Hello");
    engine::Object* overlay = engine::World::Current().PersistentScene().FindRoot("ImmediateGui");
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->ChildCount(), 1U);
    EXPECT_TRUE(overlay->Child(0)->ActiveSelf());
    EXPECT_EQ(overlay->Child(0)->GetComponent<engine::Text>()->GetText(), "Hello");
    labeller->draw = false;
    t.Step();
    EXPECT_TRUE(engine::ImmediateGui::Shown().empty());
    EXPECT_FALSE(overlay->Child(0)->ActiveSelf());
    labeller->draw = true;
    labeller->SetEnabled(false);
    t.Step();
    EXPECT_TRUE(engine::ImmediateGui::Shown().empty());
}

}  // namespace
