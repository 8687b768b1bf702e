/*
 * Carries interface elements from a start target to an end target by tweens: straight, along one
 * shared curve, or scattered first and then flown in shuffled order. A flight method builds a
 * paused main sequence, takes elements from the pool or copies the template, inserts their tweens
 * at staggered times and plays the sequence. Landing callbacks refill the pool, and the sequence's
 * completion clears the running mark. Attach has to come before a flight, since callbacks copy the
 * owner reference when they are built and do nothing without it.
 */
#include "ui/effects/fly_elements_flight.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/utils/engine_extensions.h"
#include "framework/utils/list_extensions.h"
#include "framework/utils/math_utils.h"

namespace Vexmoor::Effects::FlyUIElements {
namespace {

using engine::Ref;
using engine::Transform;
using Utils::MathUtils;

// The pool keeps room for this many idle elements from the start.
constexpr std::size_t kPoolCapacity = 10;

float Fraction(float spread, std::int32_t index, std::int32_t count) {
    return count > 0 ? spread * static_cast<float>(index) / static_cast<float>(count) : 0.0F;
}

void SetLocal(const Ref<Transform>& element, base::Vec2 point) {
    if (Transform* t = element.Get()) t->SetLocalPosition({point.x, point.y, 0});
}

}  // namespace

template <typename F>
auto FlyElementsFlight::Guarded(F&& callback) {
    // The owner reference is copied into the lambda: the wrapped callbacks capture `this`, which
    // lives inside the owner, so reading `_owner` through it after the owner's end would touch
    // freed memory.
    return [owner = _owner, callback = std::forward<F>(callback)](auto&&... args) {
        if (owner) callback(args...);
    };
}

void FlyElementsFlight::Attach(engine::Component& owner, bool pooling) {
    _owner = &owner;
    engine::Object& object = owner.GetObject();
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    engine::RectTransform* rect = canvas != nullptr ? canvas->RectT() : object.Rect();
    _canvasRectTransform = rect;
    SetPooling(pooling);
}

// Switching pooling off keeps the idle elements, and GetOrCreateFlyElement still hands them out;
// the switch decides what happens to elements that land afterwards.
void FlyElementsFlight::SetPooling(bool value) {
    _pooling = value;
    if (_pooling) _poolElements.reserve(kPoolCapacity);
}

// A forced start does not stop the burst in the air; both go on and share the pool and
// `_tempTweenElements`.
bool FlyElementsFlight::TryBegin(bool force) {
    if (_startFly && !force) return false;
    _startFly = true;
    return true;
}

base::Vec3 FlyElementsFlight::GetLocalPosition(const Transform& target) const {
    // Screen canvases draw in screen pixels, so the target's world point is its screen point.
    const engine::RectTransform* canvas = _canvasRectTransform.Get();
    const base::Vec2 world = target.Position();
    const base::Vec2 local = canvas != nullptr ? canvas->InverseTransformPoint(world) : world;
    return {local.x, local.y, 0};
}

// Takes the most recently pooled element; if that object has died meanwhile, its entry is dropped
// and the template is copied instead. Callers have to expect null, which comes back when there is
// nothing to copy or no canvas rectangle to put it under.
Transform* FlyElementsFlight::GetOrCreateFlyElement(engine::Object* templ) {
    Transform* element = nullptr;
    if (!_poolElements.empty()) {
        element = _poolElements.back().Get();
        _poolElements.pop_back();
    }
    if (element == nullptr) {
        engine::RectTransform* canvas = _canvasRectTransform.Get();
        if (templ == nullptr || canvas == nullptr) return nullptr;
        engine::Object* made = engine::Object::Instantiate(*templ, &canvas->GetObject());
        if (made == nullptr) return nullptr;
        element = &made->GetTransform();
    }
    // A pooled element was switched off on landing and may keep the rotation or scale it had. Its
    // position is left for the flight methods to set.
    element->GetObject().SetActive(true);
    element->SetLocalEulerAngles({});
    element->SetLocalScale(base::Vec3::One());
    return element;
}

// Replaces the shared list's entries with `count` new ones. Failed elements stay in as empty
// references, so users must test each entry.
void FlyElementsFlight::GetTweenElementsList(engine::Object* templ, std::int32_t count) {
    _tempTweenElements.clear();
    for (std::int32_t i = 0; i < count; ++i) _tempTweenElements.push_back({GetOrCreateFlyElement(templ), {}});
}

engine::Sequence FlyElementsFlight::CreateMainSequnce() {
    engine::Sequence sequence = engine::Tweens::NewSequence().SetId(FlyTweenId).SetEase(engine::Ease::Linear).Paused();
    sequence.SetAutoKill(true).OnComplete(Guarded([this, sequence] {
        // Cleared before the event is raised, so that a listener may start the next burst from its
        // handler without forcing it.
        _startFly = false;
        sequence.Kill();
        OnFlyTweenComplete.Raise();
    }));
    return sequence;
}

engine::Sequence FlyElementsFlight::CreateInternalSequence() {
    return engine::Tweens::NewSequence().SetEase(engine::Ease::Linear).Paused();
}

void FlyElementsFlight::ElementFlyStart(std::int32_t index, std::int32_t total) { OnFlyElementStart.Raise(index, total); }

// Runs when one element's flight completes. The end target hears a number counted from 1 and the
// listeners an index from 0: the first of 5 arrives as (1, 5) at the target and as (0, 5) at the
// listeners.
void FlyElementsFlight::ElementFlyComplete(const Ref<Transform>& element, const Ref<Transform>& end, std::int32_t index,
                                           std::int32_t total) {
    if (Transform* target = end.Get()) {
        engine::ui_events::Execute<Messages::IElementsFlyCompleteMessage>(
            &target->GetObject(), [&](Messages::IElementsFlyCompleteMessage& m) { m.ElementFlyComplete(index + 1, total); });
    }
    // A handler of the landing may have destroyed the effect.
    if (!_owner) return;
    if (Transform* landed = element.Get()) {
        landed->GetObject().SetActive(false);
        AddToPool(landed);
    }
    OnElementFlyComplete.Raise(index, total);
}

void FlyElementsFlight::AddToPool(Transform* element) {
    if (!_pooling) {
        // Held by reference because ClearAll may destroy the object before the delay has passed.
        Ref<engine::Object> gone = &element->GetObject();
        _owner->Invoke(1.0, [gone] {
            if (engine::Object* o = gone.Get()) engine::Object::Destroy(o);
        });
        return;
    }
    // An element listed twice would be handed out twice, and two flights would pull at it at once.
    const bool pooled = std::any_of(_poolElements.begin(), _poolElements.end(),
                                    [element](const Ref<Transform>& e) { return e.Get() == element; });
    if (!pooled) _poolElements.emplace_back(element);
}

// Elements are placed at the start when the burst is built and wait there, switched on, until
// their turn. With a missing target the main sequence is still played, though empty, because its
// completion is what clears the running mark.
void FlyElementsFlight::FlyStraight(const FlightSetup& setup, std::int32_t count, bool raiseStart, float scaleTo) {
    engine::Sequence main = CreateMainSequnce();
    if (setup.startTarget != nullptr && setup.endTarget != nullptr) {
        const base::Vec3 start = GetLocalPosition(*setup.startTarget);
        const base::Vec3 end = GetLocalPosition(*setup.endTarget);
        const Ref<Transform> endTarget = setup.endTarget;
        for (std::int32_t i = 0; i < count; ++i) {
            Transform* made = GetOrCreateFlyElement(setup.flyElementTemplate);
            if (made == nullptr) continue;
            made->SetLocalPosition(start);
            const Ref<Transform> element = made;
            const double at = Fraction(setup.elementInsertTimeMultipler, i, count);
            engine::Tween move = engine::Tweens::MoveLocal(*made, end, setup.duration).SetEase(setup.flyEasing);
            if (raiseStart) move.OnStart(Guarded([this, i, count] { ElementFlyStart(i, count); }));
            move.OnComplete(Guarded([this, element, endTarget, i, count] { ElementFlyComplete(element, endTarget, i, count); }));
            main.Insert(at, move);
            if (scaleTo <= 0) continue;
            // Two halves that together last as long as the move: with duration 1 and `scaleTo` 1.5
            // the element reaches 1.5 half way and is back at 1 on landing.
            const double half = setup.duration * 0.5;
            main.Insert(at, engine::Tweens::Scale(*made, scaleTo, half).SetEase(engine::Ease::InSine));
            main.Insert(at + half, engine::Tweens::Scale(*made, 1.0F, half).SetEase(engine::Ease::OutSine));
        }
    }
    main.Play();
}

void FlyElementsFlight::FlyCurved(const FlightSetup& setup, std::int32_t count, base::Vec2 controlOffset) {
    engine::Sequence main = CreateMainSequnce();
    if (setup.startTarget != nullptr && setup.endTarget != nullptr) {
        const base::Vec2 start = GetLocalPosition(*setup.startTarget).XY();
        const base::Vec2 end = GetLocalPosition(*setup.endTarget).XY();
        // Half the way from start to end as a point of the canvas, not offset by the start.
        const base::Vec2 control = (end - start) / 2.0F + controlOffset;
        const Ref<Transform> endTarget = setup.endTarget;
        for (std::int32_t i = 0; i < count; ++i) {
            Transform* made = GetOrCreateFlyElement(setup.flyElementTemplate);
            if (made == nullptr) continue;
            made->SetLocalPosition({start.x, start.y, 0});
            const Ref<Transform> element = made;
            // The tween runs a number from 0 to 1 and the setter turns it into a point on the
            // curve. The setter needs no guard, as it uses the element reference and copied points
            // but not `this`.
            engine::Tween path = engine::Tweens::Value(0, 1, setup.duration, [element, start, control, end](float t) {
                                     SetLocal(element, MathUtils::GetBezierQuadraticPoint(start, control, end, t));
                                 }).SetEase(setup.flyEasing);
            path.OnStart(Guarded([this, i, count] { ElementFlyStart(i, count); }));
            path.OnComplete(Guarded([this, element, endTarget, i, count] { ElementFlyComplete(element, endTarget, i, count); }));
            main.Insert(Fraction(setup.elementInsertTimeMultipler, i, count), path);
        }
    }
    main.Play();
}

// Two phases, one after the other: the elements scatter together, then leave for the end at
// staggered times. Each phase uses the full `duration`, so with duration 1, 4 elements and a
// multiplier of 0.5 the last lands at 1 + 0.375 + 1 = 2.375. This flight does not raise
// OnFlyElementStart.
void FlyElementsFlight::FlyFromCircle(const FlightSetup& setup, std::int32_t count, const CircleShape& shape) {
    engine::Sequence main = CreateMainSequnce();
    if (setup.startTarget == nullptr || setup.endTarget == nullptr) {
        main.Play();
        return;
    }
    const base::Vec3 start = GetLocalPosition(*setup.startTarget);
    const base::Vec3 end = GetLocalPosition(*setup.endTarget);
    const Ref<Transform> endTarget = setup.endTarget;
    GetTweenElementsList(setup.flyElementTemplate, count);

    engine::Sequence scatter = CreateInternalSequence();
    // Whole degrees: 7 elements stand 51 apart, from 51 to 357, while more than 360 elements get a
    // step of 0 and share one angle.
    const std::int32_t step = count > 0 ? 360 / count : 0;
    std::int32_t angle = 0;
    for (TweenElementData& data : _tempTweenElements) {
        Transform* element = data.Element.Get();
        // Advanced before the test, so a failed element leaves a gap and the others keep their
        // angles.
        angle += step;
        if (element == nullptr) continue;
        element->GetObject().SetActive(false);
        element->SetLocalPosition(start);
        // One random number moves the point on both axes, so the shift runs along a single line.
        // With radius 100 it lies between -50 and 50, and a `radiusShiftX` of 0.5 turns that into
        // at most 25 sideways.
        const float shift = engine::Random::Range(-shape.radius / 2, shape.radius / 2);
        const base::Vec2 onCircle = MathUtils::RandomCircle(start, shape.radius, static_cast<float>(angle));
        const base::Vec2 point = onCircle + base::Vec2{shape.radiusShiftX, shape.radiusShiftY} * shift;
        // Written back into the shared list, because the curved flight below starts its path from
        // this point.
        data.startPos = {point.x, point.y, 0};
        const Ref<Transform> shown = element;
        scatter.Insert(0, engine::Tweens::MoveLocal(*element, data.startPos, setup.duration)
                              .SetEase(engine::Tweens::DefaultEase())
                              .OnStart([shown] {
                                  if (Transform* t = shown.Get()) t->GetObject().SetActive(true);
                              }));
    }
    main.Append(scatter);

    // Shuffled after the scatter is built, so the order of leaving does not follow the circle;
    // each element keeps its own `startPos` through the shuffle.
    ListExtensions::Shuffle(_tempTweenElements);
    engine::Sequence flight = CreateInternalSequence();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(_tempTweenElements.size()); ++k) {
        const TweenElementData& data = _tempTweenElements[static_cast<std::size_t>(k)];
        Transform* made = data.Element.Get();
        if (made == nullptr) continue;
        const Ref<Transform> element = made;
        const double at = Fraction(setup.elementInsertTimeMultipler, k, count);
        if (!shape.flyCurved) {
            engine::Tween move = engine::Tweens::MoveLocal(*made, end, setup.duration).SetEase(setup.flyEasing);
            // The total is the shared list's size at landing: a forced start may have refilled it.
            move.OnComplete(Guarded([this, element, endTarget, k] {
                ElementFlyComplete(element, endTarget, k, static_cast<std::int32_t>(_tempTweenElements.size()));
            }));
            flight.Insert(at, move);
            continue;
        }
        // Neighbours bend to opposite sides.
        const bool odd = k % 2 == 1;
        // Both parts of the bend share a sign. With ranges 20 and 0, element 1 bends by 0 to 20
        // and element 2 by -20 to 0, sideways only.
        const base::Vec2 bend = odd ? base::Vec2{engine::Random::Range(0.0F, shape.horizontalRange),
                                                 engine::Random::Range(0.0F, shape.verticalRange)}
                                    : base::Vec2{engine::Random::Range(-shape.horizontalRange, 0.0F),
                                                 engine::Random::Range(-shape.verticalRange, 0.0F)};
        const base::Vec2 from = data.startPos.XY();
        const base::Vec2 control = (end.XY() - from) / 2.0F + bend;
        const base::Vec2 to = end.XY();
        engine::Tween path = engine::Tweens::Value(0, 1, setup.duration, [element, from, control, to](float t) {
                                 SetLocal(element, MathUtils::GetBezierQuadraticPoint(from, control, to, t));
                             }).SetEase(setup.flyEasing);
        path.OnComplete(Guarded([this, element, endTarget, k, count] { ElementFlyComplete(element, endTarget, k, count); }));
        flight.Insert(at, path);
    }
    main.Append(flight);
    main.Play();
}

// The pool is emptied because its references may point at children destroyed just before. A null
// `keep` spares no child; without an owner the pool and the tweens are still dealt with.
void FlyElementsFlight::ClearAll(const engine::Object* keep) {
    if (engine::Component* owner = _owner.Get()) {
        std::vector<engine::Object*> exclude;
        if (keep != nullptr) exclude.push_back(const_cast<engine::Object*>(keep));
        EngineExtensions::DestroyChildren(owner->GetObject(), &exclude);
    }
    _poolElements.clear();
    engine::Tweens::Kill(FlyTweenId);
}

// The three events are separate, so a key belongs to the Remove method of the event it came from.
ListenerKey FlightListeners::AddOnElementFlyComplete(const base::Lifetime& owner, ElementHandler handler) {
    return flight.OnElementFlyComplete.Subscribe(owner, std::move(handler));
}
void FlightListeners::RemoveOnElementFlyComplete(ListenerKey key) { flight.OnElementFlyComplete.Unsubscribe(key); }
ListenerKey FlightListeners::AddOnFlyTweenComplete(const base::Lifetime& owner, std::function<void()> handler) {
    return flight.OnFlyTweenComplete.Subscribe(owner, std::move(handler));
}
void FlightListeners::RemoveOnFlyTweenComplete(ListenerKey key) { flight.OnFlyTweenComplete.Unsubscribe(key); }
ListenerKey FlightListeners::AddOnFlyElementStart(const base::Lifetime& owner, ElementHandler handler) {
    return flight.OnFlyElementStart.Subscribe(owner, std::move(handler));
}
void FlightListeners::RemoveOnFlyElementStart(ListenerKey key) { flight.OnFlyElementStart.Unsubscribe(key); }

}  // namespace Vexmoor::Effects::FlyUIElements
