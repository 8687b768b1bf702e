#pragma once

#include <memory>
#include <vector>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/curve.h"
#include "engine/ui/image.h"
#include "game/kit/ui_component_base.h"

namespace Vexmoor::Words {

class UIAnimation;

/// One short-lived image of a background effect. A spawner takes it from its pool and calls
/// `Spawned`, which draws fresh random values, starts the flight, and gives the image back to the
/// pool when the flight ends. Positions are anchored positions inside the parent, whose centre
/// is (0, 0); the image is expected to be anchored at that centre.
class SpawnObject : public UIComponentBase {
public:
    /// Starts a flight; every kind re-initialises all it uses here, since the image is reused.
    virtual void Spawned() {}

    /// The spawner the image flies in; null when it has none.
    engine::RectTransform* ParentRectT() const;
    /// Gives the image back to its pool.
    void Die();
    /// From transparent to opaque over duration seconds.
    void FadeIn(float duration);
    /// From opaque to transparent over duration seconds, then back to the pool.
    void FadeOut(float duration);

    static void Describe(engine::TypeBuilder<SpawnObject>& b);

protected:
    /// The parent's size; zero without a parent. Read again at every use, as the screen may change.
    base::Vec2 ParentSize() const;
    /// A point anywhere inside the parent.
    base::Vec2 RandomPointInParent() const;
    /// The image's rectangle, which every flight moves. An image on a plain transform has none: it
    /// logs an error and goes back to its pool, and its flight does not start.
    engine::RectTransform* FlightRect();
    /// Sends the image back to its pool when the animation finishes.
    void ToPoolWhenDone(UIAnimation& animation);
    void SetSize(float size);
};

/// A random vector of length 1.
base::Vec2 RandomDirection();

/// A bubble that rises from below the screen while swaying; larger bubbles rise faster.
class BubbleImage : public SpawnObject {
public:
    float minSize = 40, maxSize = 120;
    float minDuration = 6, maxDuration = 12;  // seconds
    engine::Curve floatAnimCurve, swayAnimCurve;

    void Spawned() override;
    static void Describe(engine::TypeBuilder<BubbleImage>& b);
};

/// A soft disc that appears somewhere, drifts, and changes colour between two tints while it lives.
class CircleImage : public SpawnObject {
public:
    base::Color color1 = base::Color::White(), color2 = base::Color::White();
    base::Vec2 sizeRange{60, 160};    // (min, max)
    base::Vec2 speedRange{20, 60};    // canvas units per flight
    base::Vec2 durationRange{8, 14};  // seconds

    engine::Image* Image() const { return GetComponent<engine::Image>(); }
    base::Color GetRandomColor() const;

    void Spawned() override;
    static void Describe(engine::TypeBuilder<CircleImage>& b);
};

/// A cloud that drifts to the left edge and fades on the way.
class CloudImage : public SpawnObject {
public:
    std::vector<std::shared_ptr<engine::Sprite>> cloudSprites;
    float minDuration = 40, maxDuration = 70;  // seconds for a whole crossing

    engine::Image* Image() const { return GetComponent<engine::Image>(); }

    void Spawned() override;
    static void Describe(engine::TypeBuilder<CloudImage>& b);

private:
    engine::Routine StartFade(float wait, float fade);
};

/// A dot that wanders from one edge of the parent to another; a connection spawner joins near dots.
class DotImage : public SpawnObject {
public:
    float speed = 30;         // canvas units per second
    float fadeDuration = 2;  // seconds

    void Spawned() override;
    static void Describe(engine::TypeBuilder<DotImage>& b);

private:
    /// A point on one of the sides left in the list, which it takes out (0 top, 1 bottom, 2 left, 3 right).
    base::Vec2 RandPosition(std::vector<int>& sides) const;
    engine::Routine FadeOutAftWaitTime(float wait);
};

/// A leaf that falls from above the screen, drifting sideways and rocking; larger leaves fall and
/// spin faster.
class LeafImage : public SpawnObject {
public:
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> leafSprites;
    float minScale = 0.6f, maxScale = 1.2f;
    float rotationAmount = 30;   // degrees
    float rotationDuration = 3;  // seconds at scale 1
    engine::Curve rotationAnimCurve;
    float fallDuration = 20;  // seconds at scale 1
    float fallOffset = 200;   // canvas units

    void Spawned() override;
    static void Describe(engine::TypeBuilder<LeafImage>& b);
};

/// A streak of rain that falls straight down the screen.
class RainDropFast : public SpawnObject {
public:
    float minDuration = 1, maxDuration = 2;  // seconds
    float minScale = 0.6f, maxScale = 1;

    void Spawned() override;
    static void Describe(engine::TypeBuilder<RainDropFast>& b);
};

/// A snowflake that falls while swaying out of step with the others; larger flakes fall faster.
class SnowFlake : public SpawnObject {
public:
    float minSize = 10, maxSize = 30;
    float minDuration = 12, maxDuration = 24;  // seconds
    float minSwayAmount = 20, maxSwayAmount = 60;
    float minSwayDuration = 2, maxSwayDuration = 4;  // seconds
    engine::Curve swayAnimCurve;

    void Spawned() override;
    static void Describe(engine::TypeBuilder<SnowFlake>& b);
};

/// A star that grows and brightens at a random place, then shrinks away.
class StarImage : public SpawnObject {
public:
    float minSize = 10, maxSize = 30;
    float minDuration = 2, maxDuration = 4;  // seconds for each half

    void Spawned() override;
    static void Describe(engine::TypeBuilder<StarImage>& b);
};

}  // namespace Vexmoor::Words
