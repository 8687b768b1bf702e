/*
 * Scrolls content by changing its anchored position. UpdateBounds measures view and content in the
 * viewport's units, and CalculateOffset turns those bounds into the move that brings a strayed
 * edge back, so the bounds must be fresh before it is called. Dragging, the wheel and the glide
 * each work out a wanted position and pass it to SetContentPosition, which respects locked axes
 * and raises ValueChanged. OnLateFrame also measures the drag speed from which the glide starts.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace engine {

std::span<const EnumEntry<ScrollRect::MovementType>> EnumTraits<ScrollRect::MovementType>::Entries() {
    using M = ScrollRect::MovementType;
    static constexpr EnumEntry<M> entries[] = {
        {"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}};
    return entries;
}

namespace {

/// How far an edge follows a pull beyond it: less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Levels off towards viewSize: 100 beyond the edge of a 200-unit view gives (1 - 1 / 1.275) *
    // 200, about 43. The sign follows overStretch.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards the target that arrives in about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below defined when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has passed the target from either side; stopping there keeps the spring
    // from swinging back and forth.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}

float& Axis(base::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const base::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("movementType", &ScrollRect::movementType);
    b.Field("elasticity", &ScrollRect::elasticity);
    b.Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::Viewport() const {
    RectTransform* view = viewport.Get();
    return view ? view : RectT();
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = Viewport();
    const RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) return;
    const base::Rect v = view->Rect();
    viewBounds = {v.Min(), v.Max()};
    // The content's corners in the viewport's units.
    const base::Affine2 toView = view->WorldMatrix().Inverse() * c->WorldMatrix();
    const base::Rect r = c->Rect();
    base::Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    // All four corners are needed, since rotated content may have its extremes at any of them.
    for (const base::Vec2 corner : {r.Min(), r.Max(), base::Vec2{r.x, r.yMax()}, base::Vec2{r.xMax(), r.y}}) {
        const base::Vec2 p = toView.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    contentBounds = {low, high};
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    const base::Vec2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(viewBounds.Size(), axis) - Axis(contentBounds.Size(), axis);
        // With a 300-unit view, 200-unit content and pivot 0.25, the excess of 100 moves min down
        // by 25 and max up by 75. The sizes then match, so the two edges cannot both lie inside
        // the view.
        if (excess > 0) {
            Axis(contentBounds.min, axis) -= excess * Axis(pivot, axis);
            Axis(contentBounds.max, axis) += excess * (1 - Axis(pivot, axis));
        }
    }
}

// Delta is a move still to be made from where the bounds were measured. With a view from 0 to 100
// and content from -50 to 150, a delta of 70 puts min at 20, so the offset is -20.
base::Vec2 ScrollRect::CalculateOffset(base::Vec2 delta) const {
    base::Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const base::Vec2 min = contentBounds.min + delta, max = contentBounds.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        if (Axis(min, axis) > Axis(viewBounds.min, axis)) {
            Axis(offset, axis) = Axis(viewBounds.min, axis) - Axis(min, axis);
        } else if (Axis(max, axis) < Axis(viewBounds.max, axis)) {
            Axis(offset, axis) = Axis(viewBounds.max, axis) - Axis(max, axis);
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(base::Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const base::Vec2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Keeps ValueChanged quiet when nothing moves, for instance while a clamped glide presses
    // against an edge.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
    ValueChanged.Raise(NormalizedPosition());
}

base::Vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    base::Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // With the view at 0 to 100 and content at -150 to 250, hidden is 300 and shown 150,
        // giving 0.5. The result is not clamped: an edge pulled into view gives less than 0 or
        // more than 1.
        const float hidden = Axis(contentBounds.Size(), axis) - Axis(viewBounds.Size(), axis);
        const float shown = Axis(viewBounds.min, axis) - Axis(contentBounds.min, axis);
        Axis(out, axis) = hidden > 0.0001f ? shown / hidden : (shown > 0 ? 1.0f : 0.0f);
    }
    return out;
}

// Inverts NormalizedPosition: in the example there, 0.25 wants min at -75, a move of 75. It writes
// the position directly, so it moves a locked axis too, and it does not limit value.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    const float hidden = Axis(contentBounds.Size(), axis) - Axis(viewBounds.Size(), axis);
    const float wantedMin = Axis(viewBounds.min, axis) - value * hidden;
    base::Vec2 position = c->AnchoredPosition();
    const float move = wantedMin - Axis(contentBounds.min, axis);
    if (std::abs(move) <= 0.001f) return;
    Axis(position, axis) += move;
    c->SetAnchoredPosition(position);
    UpdateBounds();
    ValueChanged.Raise(NormalizedPosition());
}

// Ends a glide but sets no drag state, so content past an elastic edge can still spring back.
void ScrollRect::OnDragCandidate(PointerEventData&) { velocity = {}; }

// Stores where pointer and content start, so that OnDrag works from the whole distance moved and
// no error builds up between events. If the point cannot be mapped, dragging is not set.
void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const RectTransform* view = Viewport();
    if (!IsActiveAndEnabled() || view == nullptr || !content) return;
    UpdateBounds();
    const auto local = ui_space::ScreenPointToLocalPoint(*view, event.position);
    if (!local) return;
    pointerStart = *local;
    contentStart = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const RectTransform* view = Viewport();
    if (!dragging || view == nullptr || !content) return;
    const auto local = ui_space::ScreenPointToLocalPoint(*view, event.position);
    if (!local) return;
    UpdateBounds();
    base::Vec2 position = contentStart + (*local - pointerStart);
    const base::Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // Puts the content exactly at the edge; the elastic branch then lets it out again by a reduced
    // share of the pull.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.Size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    base::Vec2 delta = event.scrollDelta;
    // A wheel on a list that only scrolls one way moves it that way.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    // Turning the wheel forwards shows what is above: the content moves down.
    base::Vec2 position = content->AnchoredPosition() + base::Vec2{delta.x, -delta.y} * scrollSensitivity;
    // Elastic content may overshoot here; OnLateFrame draws it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnLateFrame() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    const float dt = static_cast<float>(Time::UnscaledDeltaTime());
    const base::Vec2 offset = CalculateOffset({});
    if (!dragging && dt > 0 && (offset != base::Vec2{} || velocity != base::Vec2{})) {
        base::Vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // On an axis out of bounds the spring replaces the glide, taking over its speed.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& speed = Axis(velocity, axis);
                Axis(position, axis) = SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed,
                                                  elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
            } else if (inertia) {
                float& speed = Axis(velocity, axis);
                // Raising to the power of dt makes the slowing independent of frame rate: at
                // 0.135, a speed of 1000 falls to about 367 after half a second and 135 after one.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < 1) speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                Axis(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        const base::Vec2 now = c->AnchoredPosition();
        const base::Vec2 measured = hasPrevious ? (now - previousPosition) / dt : base::Vec2{};
        // Takes a share dt * 10 of the newest speed, 0.2 for a frame of 0.02 s and all of it from
        // 0.1 s, which evens out jerky movement.
        velocity = base::Vec2::Lerp(velocity, measured, std::min(1.0f, dt * 10));
    }
    previousPosition = c->AnchoredPosition();
    hasPrevious = true;
}

void ScrollRect::OnDisabled() {
    // Left set, this would keep the spring and the glide switched off in OnLateFrame.
    dragging = false;
    velocity = {};
}

}  // namespace engine
