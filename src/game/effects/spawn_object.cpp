/*
 * Gives pooled images their flights: Spawned draws random values, places the image and starts its
 * animations, and the end of one chosen animation sends the object back to its pool through Die.
 * The base class holds the shared steps, such as measuring the parent, fading and tying an
 * animation's end to Die. Objects are used again, so each flight has to set afresh whatever the
 * last one changed. Swaying and spinning loop without an end of their own, so another animation
 * has to finish the flight.
 */
#include "game/effects/spawn_object.h"

#include <cmath>

#include "base/log.h"
#include "engine/core/random.h"
#include "game/kit/object_pool.h"
#include "game/kit/ui_animation.h"

namespace Vexmoor::Words {

using engine::Random;

// Scales a random point to length 1: {0.3, 0.4} has length 0.5 and becomes {0.6, 0.8}.
base::Vec2 RandomDirection() {
    const base::Vec2 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    const float length = v.Length();
    // Both draws at zero leave no direction to keep; any one will do.
    if (length <= 0) return {1, 0};
    return v / length;
}

// ---- the base -------------------------------------------------------------------------------

void SpawnObject::Describe(engine::TypeBuilder<SpawnObject>& b) { b.Base<UIComponentBase>(); }

engine::RectTransform* SpawnObject::ParentRectT() const {
    engine::Object* parent = GetObject().Parent();
    return parent == nullptr ? nullptr : parent->Rect();
}

// Without a parent rectangle the size is zero, so the random points and edges worked out from it
// all fall at the centre.
base::Vec2 SpawnObject::ParentSize() const {
    const engine::RectTransform* parent = ParentRectT();
    return parent == nullptr ? base::Vec2{} : parent->Rect().Size();
}

base::Vec2 SpawnObject::RandomPointInParent() const {
    const base::Vec2 half = ParentSize() * 0.5f;
    return {Random::Range(-half.x, half.x), Random::Range(-half.y, half.y)};
}

void SpawnObject::Die() { ObjectPool::ReturnObjectToPool(&GetObject()); }

// On null the object has already gone back to its pool, so a caller must simply return and not
// call Die again.
engine::RectTransform* SpawnObject::FlightRect() {
    if (engine::RectTransform* rect = RectT()) return rect;
    base::Log::Error("[{}] on {}: the object has no rectangle transform", Type().name, GetObject().Name());
    Die();
    return nullptr;
}

// Drops every handler the animation already has, so any further handler must be added after this
// call. Where several animations run together, pass the one whose end is the end of the flight.
void SpawnObject::ToPoolWhenDone(UIAnimation& animation) {
    // A live animation is retargeted rather than replaced, so an earlier flight's handler goes first.
    animation.OnAnimationFinished().Clear();
    animation.OnAnimationFinished().Subscribe(GetLifetime(), [this](engine::Object*) { Die(); });
}

void SpawnObject::SetSize(float size) {
    if (engine::RectTransform* rect = RectT()) rect->SetSizeDelta({size, size});
}

void SpawnObject::FadeIn(float duration) {
    // Set at once, so that the image doesn't show at the alpha its last flight left.
    CG()->SetAlpha(0);
    UIAnimation::Alpha(GetObject(), 0, 1, duration)->Play();
}

// Ends the flight as well as fading: the object goes back to its pool when alpha reaches 0. Use a
// plain alpha animation where something else ends the flight, as DotImage does.
void SpawnObject::FadeOut(float duration) {
    UIAnimation* fade = UIAnimation::Alpha(GetObject(), 1, 0, duration);
    ToPoolWhenDone(*fade);
    fade->Play();
}

// ---- bubbles --------------------------------------------------------------------------------

void BubbleImage::Describe(engine::TypeBuilder<BubbleImage>& b) {
    b.Base<SpawnObject>();
    b.Field("minSize", &BubbleImage::minSize).Field("maxSize", &BubbleImage::maxSize);
    b.Field("minDuration", &BubbleImage::minDuration).Field("maxDuration", &BubbleImage::maxDuration);
    b.Field("floatAnimCurve", &BubbleImage::floatAnimCurve).Field("swayAnimCurve", &BubbleImage::swayAnimCurve);
}

// Starts from the position the object already has, so the spawner must place the bubble before
// this runs.
void BubbleImage::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    const float size = Random::Range(minSize, maxSize);
    const float t = maxSize == 0 ? 1.0f : base::Clamp01(size / maxSize);
    // The larger the bubble, the shorter its rise: with sizes up to 100 and durations from 4 to 8,
    // a size of 50 gives t = 0.5 and 6 seconds.
    const float duration = base::Lerp(maxDuration, minDuration, t);
    SetSize(size);
    const base::Vec2 at = rect.AnchoredPosition();

    UIAnimation* rise = UIAnimation::PositionY(rect, at.y, ParentSize().y / 2 + size, duration);
    rise->style = UIAnimation::Style::Custom;
    rise->animationCurve = floatAnimCurve;
    ToPoolWhenDone(*rise);
    rise->Play();

    // Swings one bubble size to either side of the starting x, and goes on until the rise has
    // finished.
    UIAnimation* sway = UIAnimation::PositionX(rect, at.x - size, at.x + size, 2);
    sway->loopType = UIAnimation::LoopType::Reverse;
    sway->style = UIAnimation::Style::Custom;
    sway->animationCurve = swayAnimCurve;
    sway->Play();
}

// ---- circles --------------------------------------------------------------------------------

void CircleImage::Describe(engine::TypeBuilder<CircleImage>& b) {
    b.Base<SpawnObject>();
    b.Field("color1", &CircleImage::color1).Field("color2", &CircleImage::color2);
    b.Field("sizeRange", &CircleImage::sizeRange).Field("speedRange", &CircleImage::speedRange);
    b.Field("durationRange", &CircleImage::durationRange);
}

base::Color CircleImage::GetRandomColor() const { return base::Color::Lerp(color1, color2, Random::Range(0.0f, 1.0f)); }

void CircleImage::Spawned() {
    // Stops what may still run from an earlier flight, whose handlers could otherwise fade or
    // return this one too early.
    UIAnimation::DestroyAllAnimations(GetObject());
    engine::Image* image = Image();
    if (image == nullptr) {
        Die();
        return;
    }
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    const base::Color c1 = GetRandomColor();
    const base::Color c2 = GetRandomColor();
    image->SetColor(c1);
    const float size = Random::Range(sizeRange.x, sizeRange.y);
    const float speed = Random::Range(speedRange.x, speedRange.y);
    const float duration = Random::Range(durationRange.x, durationRange.y);
    SetSize(size);
    // For a duration of 5 the fade is 1 second: the circle fades in from 0 to 1, changes colour
    // until 5 and fades out until 6. The movement lasts duration + fade, also 6, so the circle is
    // still moving as it vanishes.
    const float fade = duration / 5;
    FadeIn(fade);
    const base::Vec2 at = RandomPointInParent();
    rect.SetAnchoredPosition(at);
    // speed is used as the whole distance of the flight: 60 over 6 seconds moves the circle 10
    // units per second.
    const base::Vec2 to = at + RandomDirection() * speed;
    UIAnimation::PositionX(rect, to.x, duration + fade)->Play();
    UIAnimation::PositionY(rect, to.y, duration + fade)->Play();

    UIAnimation* tint = UIAnimation::Color(*image, c1, c2, duration);
    // The colour change acts as the clock: its end starts the fade-out, whose end returns the
    // circle to the pool.
    tint->OnAnimationFinished().Subscribe(GetLifetime(), [this, fade](engine::Object*) { FadeOut(fade); });
    tint->Play();
}

// ---- clouds ---------------------------------------------------------------------------------

void CloudImage::Describe(engine::TypeBuilder<CloudImage>& b) {
    b.Base<SpawnObject>();
    b.Field("cloudSprites", &CloudImage::cloudSprites);
    b.Field("minDuration", &CloudImage::minDuration).Field("maxDuration", &CloudImage::maxDuration);
}

void CloudImage::Spawned() {
    engine::Image* image = Image();
    if (image == nullptr || cloudSprites.empty()) {
        Die();
        return;
    }
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    image->SetSprite(cloudSprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(cloudSprites.size())))]);
    // The width read below depends on the chosen sprite, so the sprite and its native size have to
    // be set first.
    image->SetNativeSize();
    const base::Vec2 at = RandomPointInParent();
    rect.SetAnchoredPosition(at);
    const float parentWidth = ParentSize().x;
    const float width = rect.SizeDelta().x;
    const float targetX = -parentWidth / 2 - width / 2;
    float duration = Random::Range(minDuration, maxDuration);
    // Each cloud keeps the speed its drawn duration gives a whole crossing.
    if (parentWidth + width > 0) duration *= std::abs(at.x - targetX) / (parentWidth + width);
    const float fade = duration / 3;
    FadeIn(fade);
    UIAnimation::PositionX(rect, targetX, duration)->Play();
    // The fade-out ends together with the movement: for a duration of 15 the fade is 5, so it
    // starts at 10 and ends at 15, when the cloud reaches its target.
    StartRoutine(StartFade(duration - fade, fade));
}

// Both numbers are taken by value and so are kept in the coroutine while it waits, after Spawned
// has returned.
engine::Routine CloudImage::StartFade(float wait, float fade) {
    auto pause = engine::WaitSeconds{wait};
    co_await pause;
    FadeOut(fade);
}

// ---- dots -----------------------------------------------------------------------------------

void DotImage::Describe(engine::TypeBuilder<DotImage>& b) {
    b.Base<SpawnObject>();
    b.Field("speed", &DotImage::speed).Field("fadeDuration", &DotImage::fadeDuration);
}

// Picks a random point on one of the sides listed and removes that side, so a second call with the
// same list gives a point on a different one. The list must not be empty.
base::Vec2 DotImage::RandPosition(std::vector<int>& sides) const {
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(sides.size())));
    const int side = sides[pick];
    sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(pick));
    const base::Vec2 half = ParentSize() * 0.5f;
    switch (side) {
        case 0: return {Random::Range(-half.x, half.x), half.y};
        case 1: return {Random::Range(-half.x, half.x), -half.y};
        case 2: return {-half.x, Random::Range(-half.y, half.y)};
        default: return {half.x, Random::Range(-half.y, half.y)};
    }
}

void DotImage::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    std::vector<int> sides{0, 1, 2, 3};
    const base::Vec2 start = RandPosition(sides);
    const base::Vec2 end = RandPosition(sides);
    // A crossing of 600 at speed 60 takes 10 seconds. A speed of 0 or less gives a duration of 0
    // instead of a division by zero.
    const float duration = speed > 0 ? (end - start).Length() / speed : 0.0f;
    rect.SetAnchoredPosition(start);
    UIAnimation::DestroyAllAnimations(GetObject());
    CG()->SetAlpha(0);
    UIAnimation::Alpha(GetObject(), 0, 1, fadeDuration)->Play();
    UIAnimation::PositionX(rect, end.x, duration)->Play();
    // Both axes take the same time, which keeps the path straight, so the end of either one marks
    // the arrival.
    UIAnimation* moveY = UIAnimation::PositionY(rect, end.y, duration);
    ToPoolWhenDone(*moveY);
    moveY->Play();
    StartRoutine(FadeOutAftWaitTime(duration - fadeDuration));
}

engine::Routine DotImage::FadeOutAftWaitTime(float wait) {
    auto pause = engine::WaitSeconds{wait};
    co_await pause;
    // Only fades. FadeOut would also return the dot to its pool, which is the task of the vertical
    // movement here.
    UIAnimation::Alpha(GetObject(), 1, 0, fadeDuration)->Play();
}

// ---- leaves ---------------------------------------------------------------------------------

void LeafImage::Describe(engine::TypeBuilder<LeafImage>& b) {
    b.Base<SpawnObject>();
    b.Field("image", &LeafImage::image).Field("leafSprites", &LeafImage::leafSprites);
    b.Field("minScale", &LeafImage::minScale).Field("maxScale", &LeafImage::maxScale);
    b.Field("rotationAmount", &LeafImage::rotationAmount).Field("rotationDuration", &LeafImage::rotationDuration);
    b.Field("rotationAnimCurve", &LeafImage::rotationAnimCurve);
    b.Field("fallDuration", &LeafImage::fallDuration).Field("fallOffset", &LeafImage::fallOffset);
}

void LeafImage::Spawned() {
    engine::Image* leaf = image.Get();
    if (leaf == nullptr || leafSprites.empty()) {
        Die();
        return;
    }
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    const float s = Random::Range(minScale, maxScale);
    leaf->SetSprite(leafSprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(leafSprites.size())))]);
    engine::Transform& drawn = leaf->GetTransform();
    drawn.SetLocalScale({s, s, 1});
    drawn.SetLocalEulerAngles({0, 0, static_cast<float>(Random::Range(0, 360))});
    // Must follow the choice of sprite and come before the measuring below, which works out the
    // leaf's size on screen as its native size times s.
    leaf->SetNativeSize();
    const base::Vec2 parent = ParentSize();
    const engine::RectTransform* drawnRect = leaf->RectT();
    const base::Vec2 own = (drawnRect != nullptr ? drawnRect->SizeDelta() : rect.SizeDelta()) * s;
    // Keeps the whole width inside the parent at the start: 1000 wide with a leaf of 100 gives
    // -450 to 450. The drift is added later and can carry the leaf past the right edge.
    const float x = Random::Range((own.x - parent.x) / 2, (parent.x - own.x) / 2);
    const float drift = Random::Range(0.0f, fallOffset);
    const float startY = own.y + parent.y / 2;
    rect.SetAnchoredPosition({x, startY});

    // Larger leaves fall faster and turn through a smaller angle: at scale 2 a fall duration of 10
    // becomes 5 seconds and a rotation of 30 becomes 15. A scale of 0 or less counts as 1, so
    // nothing is divided by zero.
    const float scale = s > 0 ? s : 1.0f;
    UIAnimation* spin = UIAnimation::RotationZ(rect, rotationAmount / scale, -rotationAmount / scale, rotationDuration / scale);
    spin->loopType = UIAnimation::LoopType::Reverse;
    spin->style = UIAnimation::Style::Custom;
    spin->animationCurve = rotationAnimCurve;
    spin->Play();

    const float fallTime = fallDuration / scale;
    UIAnimation::PositionX(rect, x, x + drift, fallTime)->Play();
    UIAnimation* fall = UIAnimation::PositionY(rect, startY, -parent.y / 2 - own.y, fallTime);
    ToPoolWhenDone(*fall);
    fall->Play();
}

// ---- rain -----------------------------------------------------------------------------------

void RainDropFast::Describe(engine::TypeBuilder<RainDropFast>& b) {
    b.Base<SpawnObject>();
    b.Field("minDuration", &RainDropFast::minDuration).Field("maxDuration", &RainDropFast::maxDuration);
    b.Field("minScale", &RainDropFast::minScale).Field("maxScale", &RainDropFast::maxScale);
}

// The fall runs from the top edge to the bottom edge of the parent, with no allowance for the
// drop's own size.
void RainDropFast::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    const float s = Random::Range(minScale, maxScale);
    rect.SetLocalScale({s, s, 1});
    const base::Vec2 half = ParentSize() * 0.5f;
    rect.SetAnchoredPosition({Random::Range(-half.x, half.x), half.y});
    UIAnimation* fall = UIAnimation::PositionY(rect, -half.y, Random::Range(minDuration, maxDuration));
    ToPoolWhenDone(*fall);
    fall->Play();
}

// ---- snow -----------------------------------------------------------------------------------

void SnowFlake::Describe(engine::TypeBuilder<SnowFlake>& b) {
    b.Base<SpawnObject>();
    b.Field("minSize", &SnowFlake::minSize).Field("maxSize", &SnowFlake::maxSize);
    b.Field("minDuration", &SnowFlake::minDuration).Field("maxDuration", &SnowFlake::maxDuration);
    b.Field("minSwayAmount", &SnowFlake::minSwayAmount).Field("maxSwayAmount", &SnowFlake::maxSwayAmount);
    b.Field("minSwayDuration", &SnowFlake::minSwayDuration).Field("maxSwayDuration", &SnowFlake::maxSwayDuration);
    b.Field("swayAnimCurve", &SnowFlake::swayAnimCurve);
}

void SnowFlake::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    const float size = Random::Range(minSize, maxSize);
    // One ratio sets both fall and sway: at size 10 of 20, t is 0.5 and both values lie midway
    // between their limits. Larger flakes fall in less time and, with the sway limits in rising
    // order, swing wider.
    const float t = maxSize == 0 ? 1.0f : size / maxSize;
    const float duration = base::Lerp(maxDuration, minDuration, t);
    SetSize(size);
    const base::Vec2 half = ParentSize() * 0.5f;
    const float x = Random::Range(-half.x, half.x);
    rect.SetAnchoredPosition({x, size + half.y});
    UIAnimation* fall = UIAnimation::PositionY(rect, -half.y - size, duration);
    ToPoolWhenDone(*fall);
    fall->Play();

    const float sway = base::Lerp(minSwayAmount, maxSwayAmount, t);
    const float swayTime = Random::Range(minSwayDuration, maxSwayDuration);
    const float dir = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    // dir only swaps the two ends: around x = 100 with a sway of 20, the swing starts at 80 or at
    // 120.
    UIAnimation* swing = UIAnimation::PositionX(rect, x - sway * dir, x + sway * dir, swayTime);
    swing->loopType = UIAnimation::LoopType::Reverse;
    swing->style = UIAnimation::Style::Custom;
    swing->animationCurve = swayAnimCurve;
    swing->Play();
    // Flakes that start together still sway out of step.
    swing->elapsedTime = Random::Range(0.0f, swayTime);
}

// ---- stars ----------------------------------------------------------------------------------

void StarImage::Describe(engine::TypeBuilder<StarImage>& b) {
    b.Base<SpawnObject>();
    b.Field("minSize", &StarImage::minSize).Field("maxSize", &StarImage::maxSize);
    b.Field("minDuration", &StarImage::minDuration).Field("maxDuration", &StarImage::maxDuration);
}

void StarImage::Spawned() {
    engine::RectTransform* flight = FlightRect();
    if (flight == nullptr) return;
    engine::RectTransform& rect = *flight;
    // Starts with no width or height, in step with the zero alpha from FadeIn, so the star grows
    // out of nothing.
    rect.SetLocalScale({0, 0, 1});
    rect.SetAnchoredPosition(RandomPointInParent());
    SetSize(Random::Range(minSize, maxSize));
    const float d = Random::Range(minDuration, maxDuration);
    FadeIn(d);
    UIAnimation::ScaleX(rect, 0, 1, d)->Play();
    UIAnimation* grow = UIAnimation::ScaleY(rect, 0, 1, d);
    // Shrinks the star over the same time as it grew, so a d of 1.5 makes a life of 3 seconds. d
    // is captured by value because this runs after Spawned has returned. FadeOut is what returns
    // the star to the pool.
    grow->OnAnimationFinished().Subscribe(GetLifetime(), [this, d](engine::Object*) {
        FadeOut(d);
        if (engine::RectTransform* own = RectT()) {
            UIAnimation::ScaleX(*own, 1, 0, d)->Play();
            UIAnimation::ScaleY(*own, 1, 0, d)->Play();
        }
    });
    grow->Play();
}

}  // namespace Vexmoor::Words
