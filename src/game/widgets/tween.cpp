/*
 * Animates one property of an object from a start value to an end value. The static creators find
 * or add the component for one object and tween type and fill in its ends. SetTimes starts the
 * clock, OnFrame turns elapsed time into a fraction, Eased bends it and Apply writes the result to
 * the object. When time runs out, Finish ends the tween or begins another leg, then calls
 * finishCallback. Rotation works by increments on the present pose and keeps their total in
 * angleSoFar; a RotationPoint tween on the same object can move its pivot meanwhile.
 */
#include "game/widgets/tween.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/ui/canvas.h"
#include "game/kit/utilities.h"

namespace Glyphweave {

using engine::Object;

namespace {
double Now() { return Vexmoor::Words::Utilities::SystemTimeInMilliseconds(); }

/// The sum of the ancestors' local angles: what a local angle adds to for the world's.
base::Vec3 ParentEuler(const Object& object) {
    // Angles are added axis by axis with no composition of rotations, which is exact when the
    // whole chain turns about a single axis, as in a flat scene.
    base::Vec3 sum;
    for (const Object* o = object.Parent(); o != nullptr; o = o->Parent()) sum = sum + o->GetTransform().LocalEulerAngles();
    return sum;
}

void SetComponent(base::Vec3& v, int index, float value) {
    if (index == 0) v.x = value;
    if (index == 1) v.y = value;
    if (index == 2) v.z = value;
}
}  // namespace

void Tween::Describe(engine::TypeBuilder<Tween>& b) {
    b.Field("tweenType", &Tween::tweenType)
        .Field("tweenStyle", &Tween::tweenStyle)
        .Field("duration", &Tween::duration)
        .Field("loopType", &Tween::loopType)
        .Field("useRectTransform", &Tween::useRectTransform)
        .Field("fromValue", &Tween::fromValue)
        .Field("toValue", &Tween::toValue)
        .Field("useLocal", &Tween::useLocal)
        .Field("point", &Tween::point)
        .Field("axis", &Tween::axis)
        .Field("fromPoint", &Tween::fromPoint)
        .Field("toPoint", &Tween::toPoint)
        .Field("fromColour", &Tween::fromColour)
        .Field("toColour", &Tween::toColour);
}

Tween* Tween::GetTween(Object& object, TweenType type) {
    for (const auto& component : object.Components()) {
        auto* tween = dynamic_cast<Tween*>(component.get());
        if (tween == nullptr || tween->tweenType != type) continue;
        // A tween already marked for destruction counts as none, so CreateTween adds a new
        // component instead of setting up one that is about to go.
        return tween->isDestroyed || tween->IsDestroyed() ? nullptr : tween;
    }
    return nullptr;
}

Tween* Tween::CreateTween(Object& object, TweenType type, float from, float to, float duration, TweenStyle style,
                          bool useLocal, LoopType loop) {
    Tween* tween = GetTween(object, type);
    // One component serves each type on an object, so a second PositionX tween takes over the
    // first, while PositionX and PositionY run side by side. Fields not set below, such as
    // animationCurve, carry over on reuse. The clock is not started here; SetTimes does that.
    if (tween == nullptr) tween = object.AddComponent<Tween>();
    tween->tweenType = type;
    tween->fromValue = from;
    tween->toValue = to;
    tween->duration = duration;
    tween->tweenStyle = style;
    tween->useLocal = useLocal;
    tween->loopType = loop;
    return tween;
}

Tween* Tween::CreateRotationTween(Object& object, engine::Transform* pivotT, base::Vec3 pivot, base::Vec3 axis_,
                                  float angle, float duration, TweenStyle style, LoopType loop) {
    // The value runs from 0 to the angle, so it is the amount turned since the start and not an
    // absolute angle.
    Tween* tween = CreateTween(object, TweenType::Rotation, 0, angle, duration, style, false, loop);
    tween->pointT = pivotT;
    tween->point = pivot;
    tween->axis = axis_;
    // Apply turns by the difference from this total. A reused tween that kept its old total would
    // first turn back by that amount.
    tween->angleSoFar = 0;
    return tween;
}

Tween* Tween::CreateColourTween(Object& object, TweenType type, base::Color from, base::Color to, float duration,
                                TweenStyle style, LoopType loop) {
    // The 0 and 1 only fill the number range; Apply blends the two colours by the eased fraction
    // itself.
    Tween* tween = CreateTween(object, type, 0, 1, duration, style, false, loop);
    tween->fromColour = from;
    tween->toColour = to;
    return tween;
}

Tween* Tween::PositionX(engine::Component& c, float from, float to, float d, TweenStyle s, bool local, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::PositionX, from, to, d, s, local, l);
}
Tween* Tween::PositionY(engine::Component& c, float from, float to, float d, TweenStyle s, bool local, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::PositionY, from, to, d, s, local, l);
}
Tween* Tween::PositionZ(engine::Component& c, float from, float to, float d, TweenStyle s, bool local, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::PositionZ, from, to, d, s, local, l);
}
Tween* Tween::ScaleX(engine::Component& c, float from, float to, float d, TweenStyle s, LoopType l) {
    // The true is useLocal, which Apply reads only for the position types; scale is written to the
    // local scale whatever it says.
    return CreateTween(c.GetObject(), TweenType::ScaleX, from, to, d, s, true, l);
}
Tween* Tween::ScaleY(engine::Component& c, float from, float to, float d, TweenStyle s, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::ScaleY, from, to, d, s, true, l);
}
Tween* Tween::ScaleZ(engine::Component& c, float from, float to, float d, TweenStyle s, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::ScaleZ, from, to, d, s, true, l);
}
Tween* Tween::RotateX(engine::Component& c, float from, float to, float d, TweenStyle s, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::RotateX, from, to, d, s, true, l);
}
Tween* Tween::RotateY(engine::Component& c, float from, float to, float d, TweenStyle s, LoopType l) {
    return CreateTween(c.GetObject(), TweenType::RotateY, from, to, d, s, true, l);
}
Tween* Tween::RotateZ(engine::Component& c, float from, float to, float d, TweenStyle s, LoopType l) {
    // The angles given to the three RotateX, RotateY and RotateZ creators are world angles: Apply
    // takes off the ancestors' angles before it writes the local one.
    return CreateTween(c.GetObject(), TweenType::RotateZ, from, to, d, s, true, l);
}
Tween* Tween::RotateAround(engine::Component& c, engine::Transform& pivot, base::Vec3 axis_, float angle, float d,
                           TweenStyle s, LoopType l) {
    // The pivot's transform is kept rather than its position, so Pivot() reads it afresh for each
    // turn and the object follows a pivot that moves.
    return CreateRotationTween(c.GetObject(), &pivot, {}, axis_, angle, d, s, l);
}
Tween* Tween::RotateAround(engine::Component& c, base::Vec3 pivot, base::Vec3 axis_, float angle, float d,
                           TweenStyle s, LoopType l) {
    return CreateRotationTween(c.GetObject(), nullptr, pivot, axis_, angle, d, s, l);
}
Tween* Tween::Colour(engine::Graphic& graphic, base::Color from, base::Color to, float d, TweenStyle s, LoopType l) {
    return CreateColourTween(graphic.GetObject(), TweenType::ColourGraphic, from, to, d, s, l);
}
Tween* Tween::Colour(engine::MeshRenderer& renderer, base::Color from, base::Color to, float d, TweenStyle s,
                     LoopType l) {
    return CreateColourTween(renderer.GetObject(), TweenType::ColourMaterial, from, to, d, s, l);
}
Tween* Tween::Colour(engine::SpriteRenderer& renderer, base::Color from, base::Color to, float d, TweenStyle s,
                     LoopType l) {
    return CreateColourTween(renderer.GetObject(), TweenType::ColourMaterial, from, to, d, s, l);
}
Tween* Tween::PivotX(engine::Component& c, float from, float to, float d, TweenStyle s) {
    // The pivot, size and alpha creators take no loop type: these tweens run once and then remove
    // themselves.
    return CreateTween(c.GetObject(), TweenType::PivotX, from, to, d, s, false, LoopType::None);
}
Tween* Tween::PivotY(engine::Component& c, float from, float to, float d, TweenStyle s) {
    return CreateTween(c.GetObject(), TweenType::PivotY, from, to, d, s, false, LoopType::None);
}
Tween* Tween::RectTransformWidth(engine::Component& c, float from, float to, float d, TweenStyle s) {
    return CreateTween(c.GetObject(), TweenType::RectTransformWidth, from, to, d, s, false, LoopType::None);
}
Tween* Tween::RectTransformHeight(engine::Component& c, float from, float to, float d, TweenStyle s) {
    return CreateTween(c.GetObject(), TweenType::RectTransformHeight, from, to, d, s, false, LoopType::None);
}
Tween* Tween::CanvasGroupAlpha(engine::Component& c, float from, float to, float d, TweenStyle s) {
    return CreateTween(c.GetObject(), TweenType::CanvaGroup, from, to, d, s, false, LoopType::None);
}

void Tween::RemoveTween(Object& object, TweenType type) {
    // The property stays at the value it had reached: removal neither jumps to the end value nor
    // calls finishCallback.
    if (Tween* tween = GetTween(object, type)) tween->DestroyTween();
}

void Tween::RemoveAllTweens(Object& object) {
    // The tweens are gathered first, so destroying them does not disturb a walk over the object's
    // components.
    std::vector<Tween*> all;
    object.GetComponents(all);
    for (Tween* tween : all) tween->DestroyTween();
}

// Moves the pivot of this rotation by means of a second tween on the same object, with its own
// duration, style and loop. Returns null when called on a tween of another type. The moved point
// shows only in a rotation about a fixed point, because Pivot() prefers pointT when there is one.
Tween* Tween::TweenRotationPoint(base::Vec3 from, base::Vec3 to, float d, TweenStyle s, LoopType l) {
    if (tweenType != TweenType::Rotation) return nullptr;
    Tween* mover = GetTween(GetObject(), TweenType::RotationPoint);
    if (mover == nullptr) mover = GetObject().AddComponent<Tween>();
    mover->tweenType = TweenType::RotationPoint;
    mover->fromPoint = from;
    mover->toPoint = to;
    mover->duration = d;
    mover->tweenStyle = s;
    mover->loopType = l;
    return mover;
}

void Tween::SetTimes() {
    startTime = Now();
    // The duration is in the unit of Now(), which is milliseconds.
    endTime = startTime + duration;
}

void Tween::DestroyTween() {
    // Set before Destroy so that GetTween stops handing out this tween at once, whenever the
    // component itself goes.
    isDestroyed = true;
    Object::Destroy(this);
}

float Tween::Eased(float t) const {
    // A curve replaces the style altogether. Without one, a fraction of 0.5 becomes 0.125 with
    // EaseIn, 0.875 with EaseOut and stays 0.5 with Linear.
    if (animationCurve) return animationCurve->Evaluate(t);
    switch (tweenStyle) {
        case TweenStyle::EaseIn: return t * t * t;
        case TweenStyle::EaseOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case TweenStyle::Linear: break;
    }
    return t;
}

void Tween::OnFrame() {
    const double now = Now();
    if (now < endTime) {
        // The times are subtracted as doubles and only the small quotient becomes a float, which
        // could not hold a large clock value to the millisecond. With a duration of 500, 125
        // elapsed gives 0.25.
        Apply(Eased(static_cast<float>((now - startTime) / duration)));
        return;
    }
    Finish();
}

void Tween::Finish() {
    switch (loopType) {
        case LoopType::None:
            // The last frame before the end falls short of the full fraction, so the exact end
            // value is written here.
            SetToValue();
            DestroyTween();
            break;
        case LoopType::Reset:
            // The next leg is timed from now and not from the old endTime, so a late frame delays
            // the loop instead of shortening the next leg.
            SetTimes();
            Reset();
            break;
        case LoopType::Reverse:
            SetTimes();
            // Must come before Reverse(), which swaps the ends: the other way round, the object
            // would jump back to where this leg began.
            SetToValue();
            Reverse();
            break;
    }
    // Reached for every loop type, so a looping tween calls back after each leg. After
    // DestroyTween this still reads a member, which relies on Object::Destroy leaving the
    // component alive until the call is over.
    if (finishCallback) finishCallback(&GetObject());
}

void Tween::SetToValue() { Apply(1); }

void Tween::Reset() {
    if (tweenType != TweenType::Rotation) {
        Apply(0);
        return;
    }
    // Back by what it turned, so that the pivot and the object are where they began.
    TurnBy(-angleSoFar);
    angleSoFar = 0;
}

void Tween::Reverse() {
    // All three pairs are swapped whatever the type. A rotation from 0 to 90 then runs from 90 to
    // 0 with angleSoFar still at 90, so its first step turns by about nothing and the rest unwinds
    // it.
    std::swap(fromValue, toValue);
    std::swap(fromPoint, toPoint);
    std::swap(fromColour, toColour);
}

base::Vec3 Tween::Pivot() const {
    if (const engine::Transform* moving = pointT.Get()) {
        const base::Vec2 at = moving->Position();
        return {at.x, at.y, 0};
    }
    return point;
}

void Tween::TurnBy(float degrees) {
    // The game draws in two dimensions: only the axis's part along z turns the object.
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // An axis of zero length has no direction, and dividing by it below would spoil the position
    // with NaN.
    if (length <= 0) return;
    // An axis of (0, 3, 4) has length 5, so 90 degrees turn the object by 72; a negative z turns
    // it the other way.
    const float turn = degrees * axis.z / length;
    engine::Transform& transform = GetTransform();
    const base::Vec3 pivot = Pivot();
    const base::Vec2 centre{pivot.x, pivot.y};
    // The position circles the pivot and, below, the object's own angle grows by the same turn, so
    // it keeps the same side towards the pivot.
    transform.SetPosition(centre + Vexmoor::Words::Utilities::Rotate(transform.Position() - centre, turn));
    base::Vec3 euler = transform.LocalEulerAngles();
    euler.z += turn;
    transform.SetLocalEulerAngles(euler);
}

void Tween::Apply(float t) {
    // A curve may return a fraction outside 0..1, in which case the value passes beyond its ends;
    // nothing is clamped here.
    const float value = fromValue + (toValue - fromValue) * t;
    Object& object = GetObject();
    engine::Transform& transform = GetTransform();
    // Gives 0, 1 or 2 for X, Y or Z, which needs each position, scale and rotate trio to stand in
    // that order from a multiple of three: a type numbered 4 gives 1. A type inserted among or
    // before them would make tweens write the wrong axis.
    const auto index = static_cast<int>(tweenType) % 3;
    switch (tweenType) {
        case TweenType::PositionX:
        case TweenType::PositionY:
        case TweenType::PositionZ: {
            engine::RectTransform* rect = object.Rect();
            // Z is always local because the world and anchored positions used below have only x
            // and y. Each branch reads the position and replaces one component, so tweens on other
            // axes keep their effect.
            if (useLocal || tweenType == TweenType::PositionZ) {
                base::Vec3 local = transform.LocalPosition();
                SetComponent(local, index, value);
                transform.SetLocalPosition(local);
            } else if (useRectTransform && rect != nullptr) {
                base::Vec2 anchored = rect->AnchoredPosition();
                (index == 0 ? anchored.x : anchored.y) = value;
                rect->SetAnchoredPosition(anchored);
            } else {
                base::Vec2 world = transform.Position();
                (index == 0 ? world.x : world.y) = value;
                transform.SetPosition(world);
            }
            break;
        }
        case TweenType::ScaleX:
        case TweenType::ScaleY:
        case TweenType::ScaleZ: {
            base::Vec3 scale = transform.LocalScale();
            SetComponent(scale, index, value);
            transform.SetLocalScale(scale);
            break;
        }
        case TweenType::RotateX:
        case TweenType::RotateY:
        case TweenType::RotateZ: {
            const base::Vec3 parent = ParentEuler(object);
            base::Vec3 euler = transform.LocalEulerAngles();
            // With a value of 90 under ancestors that add up to 30, the local angle becomes 60.
            SetComponent(euler, index, value - (index == 0 ? parent.x : index == 1 ? parent.y : parent.z));
            transform.SetLocalEulerAngles(euler);
            break;
        }
        case TweenType::Rotation:
            // Only the step since the last call is turned: a value of 30 after 20 turns by 10.
            // Movement from elsewhere between frames is therefore kept, not overwritten.
            TurnBy(value - angleSoFar);
            angleSoFar = value;
            break;
        case TweenType::RotationPoint:
            // Only stores the point; the object moves when the rotation tween next applies itself.
            // Without a live rotation there is nothing to do.
            if (Tween* rotation = GetTween(object, TweenType::Rotation)) rotation->point = base::Vec3::Lerp(fromPoint, toPoint, t);
            break;
        case TweenType::ColourGraphic:
            if (auto* graphic = object.GetComponent<engine::Graphic>()) graphic->SetColor(base::Color::Lerp(fromColour, toColour, t));
            break;
        case TweenType::ColourMaterial:
            if (auto* renderer = object.GetComponent<engine::Graphic>()) {
                renderer->OwnMaterial().SetColor("color", base::Color::Lerp(fromColour, toColour, t));
            } else if (!warnedRenderer) {
                base::Log::Warning("Tween: {} has no renderer whose material to colour", object.Name());
                warnedRenderer = true;
            }
            break;
        case TweenType::PivotX:
        case TweenType::PivotY:
            if (engine::RectTransform* rect = object.Rect()) {
                base::Vec2 pivot = rect->Pivot();
                (tweenType == TweenType::PivotX ? pivot.x : pivot.y) = value;
                rect->SetPivot(pivot);
            }
            break;
        case TweenType::RectTransformWidth:
        case TweenType::RectTransformHeight:
            // Writes the size delta, which equals the actual width or height only when the anchors
            // on that axis coincide.
            if (engine::RectTransform* rect = object.Rect()) {
                base::Vec2 size = rect->SizeDelta();
                (tweenType == TweenType::RectTransformWidth ? size.x : size.y) = value;
                rect->SetSizeDelta(size);
            }
            break;
        case TweenType::CanvaGroup:
            if (auto* group = object.GetComponent<engine::CanvasGroup>()) group->SetAlpha(value);
            break;
    }
}

}  // namespace Glyphweave

namespace engine {
using Glyphweave::Tween;
std::span<const EnumEntry<Tween::TweenType>> EnumTraits<Tween::TweenType>::Entries() {
    using T = Tween::TweenType;
    // Static, because the returned span only points at the array and must outlive the call. A new
    // tween type needs its entry here too.
    static const EnumEntry<T> entries[] = {
        {"PositionX", T::PositionX},       {"PositionY", T::PositionY},
        {"PositionZ", T::PositionZ},       {"ScaleX", T::ScaleX},
        {"ScaleY", T::ScaleY},             {"ScaleZ", T::ScaleZ},
        {"RotateX", T::RotateX},           {"RotateY", T::RotateY},
        {"RotateZ", T::RotateZ},           {"Rotation", T::Rotation},
        {"RotationPoint", T::RotationPoint}, {"ColourGraphic", T::ColourGraphic},
        {"ColourMaterial", T::ColourMaterial}, {"PivotX", T::PivotX},
        {"PivotY", T::PivotY},             {"RectTransformWidth", T::RectTransformWidth},
        {"RectTransformHeight", T::RectTransformHeight}, {"CanvaGroup", T::CanvaGroup}};
    return entries;
}
std::span<const EnumEntry<Tween::TweenStyle>> EnumTraits<Tween::TweenStyle>::Entries() {
    using S = Tween::TweenStyle;
    static const EnumEntry<S> entries[] = {{"Linear", S::Linear}, {"EaseIn", S::EaseIn}, {"EaseOut", S::EaseOut}};
    return entries;
}
std::span<const EnumEntry<Tween::LoopType>> EnumTraits<Tween::LoopType>::Entries() {
    using L = Tween::LoopType;
    static const EnumEntry<L> entries[] = {{"None", L::None}, {"Reset", L::Reset}, {"Reverse", L::Reverse}};
    return entries;
}
}  // namespace engine
