/*
 * Moves bars of light across the parent, each flying bar holding one lane height taken from its
 * side's list. Spawning takes a lane out of that list, or ends the bar at once when none is left.
 * Each frame then moves the bar until its marker has passed a far edge, and the lane goes back
 * before the bar does. The lists belong to the application, so all bars share them, and isMoving
 * marks a bar that holds a lane.
 */
#include "game/effects/phase_circle_image.h"

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Vexmoor::Words {

using engine::Random;

namespace {
/// The free lanes of the running application; none until the first bar spawns.
struct LaneState {
    // Both lists are filled in the same step, so a test of right answers for left too.
    std::optional<std::vector<float>> right, left;
};

LaneState& Lanes() { return engine::Application::Current().State<LaneState>(); }
}  // namespace

void PhaseCircleImage::Describe(engine::TypeBuilder<PhaseCircleImage>& b) {
    b.Base<SpawnObject>();
    b.Field("endMarker", &PhaseCircleImage::endMarker);
    b.Field("minWidth", &PhaseCircleImage::minWidth).Field("maxWidth", &PhaseCircleImage::maxWidth);
    b.Field("minSpeed", &PhaseCircleImage::minSpeed).Field("maxSpeed", &PhaseCircleImage::maxSpeed);
    b.Field("spacing", &PhaseCircleImage::spacing).Field("leftYOffset", &PhaseCircleImage::leftYOffset);
}

std::vector<float>* PhaseCircleImage::StartingRightYs() {
    auto& lanes = Vexmoor::Words::Lanes().right;
    return lanes ? &*lanes : nullptr;
}

std::vector<float>* PhaseCircleImage::StartingLeftYs() {
    auto& lanes = Vexmoor::Words::Lanes().left;
    return lanes ? &*lanes : nullptr;
}

// With spacing 160, offset 80 and height 800, k = 0 gives -80, k = 1 gives 240 and so the pair
// -240 and 240, and k = 2 gives 560, which is above 400 and ends the loop.
std::vector<float> PhaseCircleImage::InitializeYs(float spacing, float offset, float height) {
    std::vector<float> ys;
    // Without spacing every lane would be the same one, without end.
    if (spacing <= 0) return {-offset};
    for (int k = 0;; ++k) {
        const float y = 2 * spacing * static_cast<float>(k) - offset;
        if (y > height / 2) break;
        if (k == 0) {
            ys.push_back(y);
            continue;
        }
        ys.push_back(-y);
        ys.push_back(y);
    }
    return ys;
}

// Dereferences the lists unchecked, so it may run only once Spawned has filled them.
std::vector<float>& PhaseCircleImage::Lanes() const {
    LaneState& state = Vexmoor::Words::Lanes();
    return isLeft ? *state.left : *state.right;
}

void PhaseCircleImage::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    LaneState& state = Vexmoor::Words::Lanes();
    // The first bar's spacing and leftYOffset settle the lanes for all later bars, whatever their
    // own values.
    if (!state.right) {
        const float height = ParentSize().y;
        state.right = InitializeYs(spacing, 0, height);
        state.left = InitializeYs(spacing, leftYOffset, height);
    }
    rect.SetSizeDelta({Random::Range(minWidth, maxWidth), rect.SizeDelta().y});
    isLeft = Random::Range(0, 2) == 0;
    rect.SetLocalEulerAngles({0, 0, isLeft ? 135.0f : -45.0f});
    if (!GetRandomY()) {
        Die();
        return;
    }
    const float halfWidth = ParentSize().x / 2;
    rect.SetAnchoredPosition({isLeft ? -halfWidth : halfWidth, startY});
    speed = Random::Range(minSpeed, maxSpeed);
    // OnFrame adds -speed to x and speed to y: at -30 a left bar gains 30 in x and loses 30 in y
    // per second.
    if (isLeft) speed = -speed;
    isMoving = true;
}

bool PhaseCircleImage::GetRandomY() {
    std::vector<float>& lanes = Lanes();
    if (lanes.empty()) return false;
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(lanes.size())));
    startY = lanes[pick];
    lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(pick));
    return true;
}

void PhaseCircleImage::ReturnLane() {
    isMoving = false;
    Lanes().push_back(startY);
}

bool PhaseCircleImage::HasLeftParent() const {
    // Without a marker the bar's own centre tells.
    const engine::RectTransform* marker = endMarker ? endMarker.Get() : RectT();
    const engine::RectTransform* parent = ParentRectT();
    if (parent == nullptr || marker == nullptr) return true;
    const base::Vec2 world = marker->TransformPoint(marker->Rect().Center());
    const base::Vec2 at = parent->InverseTransformPoint(world) - parent->Rect().Center();
    const base::Vec2 half = parent->Rect().Size() * 0.5f;
    if (isLeft) return at.x > half.x || at.y < -half.y;
    return at.x < -half.x || at.y > half.y;
}

void PhaseCircleImage::OnFrame() {
    if (!isMoving) return;
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    if (engine::RectTransform* rect = RectT()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + base::Vec2{-speed * dt, speed * dt});
    }
    if (!HasLeftParent()) return;
    ReturnLane();
    Die();
}

void PhaseCircleImage::OnDestroyed() {
    // A bar destroyed in mid-flight would otherwise keep its lane for good. The second test covers
    // an application state in which no lists have been made.
    if (isMoving && Vexmoor::Words::Lanes().right) ReturnLane();
}

}  // namespace Vexmoor::Words
