/*
 * Moves a camera by mouse and keyboard: pan, walk, zoom, look around and orbit. OnLateFrame runs
 * these steps in a fixed order with Orbit last, so the orbiting flag it sets holds back walking,
 * zoom and looking from the next frame on. Looking and orbiting keep separate angles and copy them
 * to each other, so that switching between them does not jump. Picking an orbit target is spread
 * out: OnFrame notes the key, OnFixedStep casts the ray, and a routine takes the highlight off
 * again.
 */
#include "ui/components/like_editor_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"

namespace Vexmoor::Components {
namespace {

using engine::Key;
using engine::KeyboardMouse;

// The mouse's movement counts in steps of ten pixels, so that the speeds read as degrees a step.
constexpr float kStepsPerPixel = 0.1F;
// As far as a ray can reach.
constexpr float kRayRange = 2147483648.0F;

base::Vec2 MouseSteps() { return KeyboardMouse::MouseDelta() * kStepsPerPixel; }

// Accepts null because the orbit target may be unset or gone when the tint is restored.
engine::Graphic* RendererOf(engine::Transform* t) {
    return t != nullptr ? t->GetObject().GetComponent<engine::Graphic>() : nullptr;
}

}  // namespace

void LikeEditorCamera::Describe(engine::TypeBuilder<LikeEditorCamera>& b) {
    b.Field("ZoomFactor", &LikeEditorCamera::ZoomFactor);
    b.Field("MaxYOrbitLimit", &LikeEditorCamera::MaxYOrbitLimit);
    b.Field("OrbitXSpeed", &LikeEditorCamera::OrbitXSpeed);
    b.Field("OrbitYSpeed", &LikeEditorCamera::OrbitYSpeed);
    b.Field("LookAroundSpeed", &LikeEditorCamera::LookAroundSpeed);
    b.Field("MoveSpeed", &LikeEditorCamera::MoveSpeed);
    b.Field("PanSpeed", &LikeEditorCamera::PanSpeed);
    b.Field("_distanceOrbit", &LikeEditorCamera::_distanceOrbit);
    b.Field("ShowGUIHelp", &LikeEditorCamera::ShowGUIHelp);
    b.Field("OrbitTarget", &LikeEditorCamera::OrbitTarget);
}

void LikeEditorCamera::OnEnabled() { engine::ImmediateGui::Join(*this); }
void LikeEditorCamera::OnDisabled() { engine::ImmediateGui::Leave(*this); }

void LikeEditorCamera::OnFirstFrame() {
    labelStyle.bold = true;
    camera = GetComponent<engine::Camera>();
    const base::Vec3 euler = GetTransform().LocalEulerAngles();
    // Both pairs of angles start from the camera's own rotation, so the first drag continues from
    // there.
    orbitYaw = lookY = euler.y;
    orbitPitch = lookX = euler.x;
}

void LikeEditorCamera::OnGui() {
    if (!ShowGUIHelp) return;
    engine::ImmediateGui::Label({10, 10, 400, 20}, "Zoom:Scroll MouseWheel.", labelStyle);
    engine::ImmediateGui::Label({10, 30, 500, 20}, "Pan:Press and hold MouseWheel Button and Move.", labelStyle);
    engine::ImmediateGui::Label({10, 50, 500, 20}, "Orbit:Press Left Alt and hold mouse left button.", labelStyle);
    engine::ImmediateGui::Label({10, 70, 500, 20}, "Select orbit transform:Press F key in scene to select orbit center.",
                                labelStyle);
    engine::ImmediateGui::Label({10, 90, 500, 20},
                                "Movement:Press WASD for move in directions, speed Up with Left Shift.", labelStyle);
}

void LikeEditorCamera::OnFrame() {
    // The press is only noted here, because a fixed step need not run in the frame in which the
    // key went down.
    if (KeyboardMouse::KeyWentDown(Key::F)) pickAsked = true;
}

void LikeEditorCamera::OnFixedStep() {
    if (!pickAsked) return;
    // Cleared before the test below, so a press made while orbiting or tinting is dropped, not
    // kept for later. A second pick during the tint could read the red as the colour to restore.
    pickAsked = false;
    if (!orbiting && !tinting) PickOrbitTarget();
}

void LikeEditorCamera::PickOrbitTarget() {
    const engine::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    const auto hit = engine::Physics::Raycast(engine::Physics::ScreenPointToRay(*cam, KeyboardMouse::MousePosition()),
                                              kRayRange);
    if (!hit) return;
    engine::Transform& picked = hit->collider->GetTransform();
    engine::Graphic* renderer = RendererOf(&picked);
    const auto& shared = renderer != nullptr ? renderer->GetMaterial() : nullptr;
    if (shared && shared->HasProperty("color")) {
        tinting = true;
        // Copied before the tint is applied, since TintRoutine needs the old colour to put back.
        const base::Color earlier = *shared->GetColor("color");
        // The picked object's own copy turns red, not every object that shares its material.
        renderer->OwnMaterial().SetColor("color", {1, 0, 0, 1});
        StartRoutine(TintRoutine(earlier));
    }
    // Set whether or not the object could be tinted. TintRoutine also finds the object to restore
    // through this reference. The hit distance becomes the orbit radius.
    OrbitTarget = &picked;
    _distanceOrbit = hit->distance;
}

engine::Routine LikeEditorCamera::TintRoutine(base::Color earlier) {
    auto wait = engine::WaitSeconds{0.2};
    co_await wait;
    // A target gone meanwhile has nothing to restore, and must not keep the next pick waiting.
    tinting = false;
    // No new pick is accepted while tinting was set, so after the wait this is still the object
    // that PickOrbitTarget coloured, unless other code has changed OrbitTarget.
    if (engine::Graphic* renderer = RendererOf(OrbitTarget.Get())) {
        if (renderer->GetMaterial()) renderer->GetMaterial()->SetColor("color", earlier);
    }
}

void LikeEditorCamera::Translate(base::Vec3 local) {
    engine::Transform& t = GetTransform();
    // Turns the step by the camera's own angles, so that z moves along the view and x sideways,
    // whichever way the camera faces.
    t.SetLocalPosition(t.LocalPosition() + engine::Physics::Rotate(t.LocalEulerAngles(), local));
}

void LikeEditorCamera::OnLateFrame() {
    const bool movingWithKeys = KeyboardMouse::KeyHeld(Key::W) || KeyboardMouse::KeyHeld(Key::S) ||
                                KeyboardMouse::KeyHeld(Key::A) || KeyboardMouse::KeyHeld(Key::D);
    Pan(movingWithKeys);
    MoveOrZoom(movingWithKeys);
    LookAround();
    Orbit();
}

void LikeEditorCamera::Pan(bool movingWithKeys) {
    if (movingWithKeys) return;
    const base::Vec2 mouse = KeyboardMouse::MousePosition();
    // Starting from the press point makes the first held frame move nothing, instead of jumping
    // from where the last drag ended.
    if (KeyboardMouse::ButtonWentDown(KeyboardMouse::kMiddle)) panFrom = mouse;
    if (!KeyboardMouse::ButtonHeld(KeyboardMouse::kMiddle)) return;
    const engine::Application& app = engine::Application::Current();
    // At least 1 each way, so the division below never meets a zero screen size.
    const base::Vec2 screen{static_cast<float>(std::max(1, app.ScreenWidth())),
                            static_cast<float>(std::max(1, app.ScreenHeight()))};
    const base::Vec2 moved = mouse - panFrom;
    const base::Vec2 viewport{moved.x / screen.x, moved.y / screen.y};
    // Movement counts as a share of the screen: 192 pixels on a screen 1920 wide is 0.1, so a
    // PanSpeed of 10 shifts the camera by 1 unit, against the drag.
    Translate({-viewport.x * PanSpeed, -viewport.y * PanSpeed, 0});
    // Moved on each frame, so that the next one adds only its own movement.
    panFrom = mouse;
}

void LikeEditorCamera::MoveOrZoom(bool movingWithKeys) {
    if (orbiting) return;
    if (const float wheel = KeyboardMouse::Wheel(); wheel != 0) Translate({0, 0, wheel * ZoomFactor});
    if (!movingWithKeys) return;
    base::Vec3 move;
    // Keys replace each other and do not add up: the last one held in this order wins, so W with D
    // moves right only.
    if (KeyboardMouse::KeyHeld(Key::W)) move = {0, 0, MoveSpeed};
    if (KeyboardMouse::KeyHeld(Key::S)) move = {0, 0, -MoveSpeed};
    if (KeyboardMouse::KeyHeld(Key::A)) move = {-MoveSpeed, 0, 0};
    if (KeyboardMouse::KeyHeld(Key::D)) move = {MoveSpeed, 0, 0};
    // Makes MoveSpeed units a second, whatever the frame rate.
    move = move * static_cast<float>(engine::Time::DeltaTime());
    if (KeyboardMouse::KeyHeld(Key::LeftShift)) move = move * 2.0F;
    Translate(move);
}

void LikeEditorCamera::LookAround() {
    if (orbiting || !KeyboardMouse::ButtonHeld(KeyboardMouse::kRight)) return;
    const base::Vec2 steps = MouseSteps();
    lookX -= steps.y * LookAroundSpeed;
    lookY += steps.x * LookAroundSpeed;
    GetTransform().SetLocalEulerAngles({lookX, lookY, 0});
    // Hands the angles to Orbit, which would otherwise turn the camera back to its own last ones.
    orbitPitch = lookX;
    orbitYaw = lookY;
}

void LikeEditorCamera::Orbit() {
    // Follows Left Alt alone, even with no mouse button held, so the key by itself already blocks
    // walking, zoom, looking and picking.
    orbiting = KeyboardMouse::KeyHeld(Key::LeftAlt);
    if (!orbiting || !KeyboardMouse::ButtonHeld(KeyboardMouse::kLeft)) return;
    const engine::Transform* target = OrbitTarget.Get();
    // Without a target the camera circles the origin.
    const base::Vec3 point = target != nullptr ? base::Vec3(target->Position(), target->LocalPosition().z) : base::Vec3{};
    const base::Vec2 steps = MouseSteps();
    // Yaw grows with the distance while pitch does not. Five steps at OrbitXSpeed 10 and distance
    // 5 turn 5 * 10 * 5 * 0.02 = 5 degrees.
    orbitYaw += steps.x * OrbitXSpeed * _distanceOrbit * 0.02F;
    orbitPitch -= steps.y * OrbitYSpeed * 0.02F;
    // LookAround does not limit its pitch, so the value can arrive beyond a full turn. Wrapping
    // before the clamp turns 370 into 10; clamped directly, it would end at the limit.
    if (orbitPitch < -360) orbitPitch += 360;
    if (orbitPitch > 360) orbitPitch -= 360;
    // MaxYOrbitLimit must not be negative, as std::clamp needs its lower bound to be no greater
    // than the upper one.
    orbitPitch = std::clamp(orbitPitch, -MaxYOrbitLimit, MaxYOrbitLimit);
    const base::Vec3 rotation{orbitPitch, orbitYaw, 0};
    engine::Transform& t = GetTransform();
    t.SetLocalEulerAngles(rotation);
    // Places the camera _distanceOrbit behind the point along its new view direction: with no
    // rotation and a distance of 5, it stands at the point's z minus 5.
    t.SetLocalPosition(point + engine::Physics::Rotate(rotation, {0, 0, -_distanceOrbit}));
    // Lets LookAround carry on from the orbit's angles.
    lookX = orbitPitch;
    lookY = orbitYaw;
}

}  // namespace Vexmoor::Components
