#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/tween/curve.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/sprite_renderer.h"

namespace Glyphweave {

/// An older per-object animation of one property, timed by the wall clock in milliseconds. The
/// game animates through UIAnimation; this stays for scene data that names it.
class Tween : public engine::Component {
public:
    enum class TweenType : std::uint8_t {
        PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, RotateX, RotateY, RotateZ, Rotation,
        RotationPoint, ColourGraphic, ColourMaterial, PivotX, PivotY, RectTransformWidth, RectTransformHeight,
        CanvaGroup
    };
    enum class TweenStyle : std::uint8_t { Linear, EaseIn, EaseOut };
    enum class LoopType : std::uint8_t { None, Reset, Reverse };
    using OnTweenFinished = std::function<void(engine::Object*)>;

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0;  // milliseconds
    double startTime = 0, endTime = 0;  // milliseconds of the wall clock
    LoopType loopType = LoopType::None;
    bool useRectTransform = false;
    OnTweenFinished finishCallback;
    bool isDestroyed = false;
    std::optional<engine::Curve> animationCurve;  // replaces the style when set
    float fromValue = 0, toValue = 0;
    bool useLocal = false;
    base::Vec3 point;                   // pivot of a rotation
    engine::Ref<engine::Transform> pointT;  // a moving pivot, preferred over `point`
    base::Vec3 axis{0, 0, 1};
    float angleSoFar = 0;  // degrees
    base::Vec3 fromPoint, toPoint;
    base::Color fromColour, toColour;

    static Tween* PositionX(engine::Component& c, float from, float to, float duration, TweenStyle style, bool useLocal,
                            LoopType loop);
    static Tween* PositionY(engine::Component& c, float from, float to, float duration, TweenStyle style, bool useLocal,
                            LoopType loop);
    static Tween* PositionZ(engine::Component& c, float from, float to, float duration, TweenStyle style, bool useLocal,
                            LoopType loop);
    static Tween* ScaleX(engine::Component& c, float from, float to, float duration, TweenStyle style, LoopType loop);
    static Tween* ScaleY(engine::Component& c, float from, float to, float duration, TweenStyle style, LoopType loop);
    static Tween* ScaleZ(engine::Component& c, float from, float to, float duration, TweenStyle style, LoopType loop);
    static Tween* RotateX(engine::Component& c, float from, float to, float duration, TweenStyle style, LoopType loop);
    static Tween* RotateY(engine::Component& c, float from, float to, float duration, TweenStyle style, LoopType loop);
    static Tween* RotateZ(engine::Component& c, float from, float to, float duration, TweenStyle style, LoopType loop);
    /// Turns the object about a pivot by `angle` degrees over the duration.
    static Tween* RotateAround(engine::Component& c, engine::Transform& pivot, base::Vec3 axis, float angle,
                               float duration, TweenStyle style, LoopType loop);
    static Tween* RotateAround(engine::Component& c, base::Vec3 pivot, base::Vec3 axis, float angle, float duration,
                               TweenStyle style, LoopType loop);
    static Tween* Colour(engine::Graphic& graphic, base::Color from, base::Color to, float duration, TweenStyle style,
                         LoopType loop);
    /// The renderer forms: the colour of the renderer's own copy of its material, which others that
    /// share the material keep as it was.
    static Tween* Colour(engine::MeshRenderer& renderer, base::Color from, base::Color to, float duration,
                         TweenStyle style, LoopType loop);
    static Tween* Colour(engine::SpriteRenderer& renderer, base::Color from, base::Color to, float duration,
                         TweenStyle style, LoopType loop);
    static Tween* PivotX(engine::Component& c, float from, float to, float duration, TweenStyle style);
    static Tween* PivotY(engine::Component& c, float from, float to, float duration, TweenStyle style);
    static Tween* RectTransformWidth(engine::Component& c, float from, float to, float duration, TweenStyle style);
    static Tween* RectTransformHeight(engine::Component& c, float from, float to, float duration, TweenStyle style);
    static Tween* CanvasGroupAlpha(engine::Component& c, float from, float to, float duration, TweenStyle style);

    static Tween* CreateTween(engine::Object& object, TweenType type, float from, float to, float duration,
                              TweenStyle style, bool useLocal, LoopType loop);
    static Tween* CreateRotationTween(engine::Object& object, engine::Transform* pivotT, base::Vec3 pivot,
                                      base::Vec3 axis, float angle, float duration, TweenStyle style, LoopType loop);
    static Tween* CreateColourTween(engine::Object& object, TweenType type, base::Color from, base::Color to,
                                    float duration, TweenStyle style, LoopType loop);
    /// The object's first tween of that type, unless that one is marked destroyed.
    static Tween* GetTween(engine::Object& object, TweenType type);
    static void RemoveTween(engine::Object& object, TweenType type);
    static void RemoveAllTweens(engine::Object& object);

    /// On a rotation tween: moves its pivot from one point to another over the duration.
    Tween* TweenRotationPoint(base::Vec3 from, base::Vec3 to, float duration, TweenStyle style, LoopType loop);
    void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
    void SetUseRectTransform(bool value) { useRectTransform = value; }
    void SetAnimationCurve(engine::Curve curve) { animationCurve = std::move(curve); }
    /// Restarts the clock from now.
    void SetTimes();
    void DestroyTween();

    void OnFirstFrame() override { SetTimes(); }
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<Tween>& b);

private:
    float Eased(float t) const;
    void Apply(float t);
    void Finish();
    /// The end value, as the last frame of a cycle leaves it.
    void SetToValue();
    /// Back to the start value; a rotation turns back by what it turned.
    void Reset();
    void Reverse();
    void TurnBy(float degrees);
    base::Vec3 Pivot() const;

    bool warnedRenderer = false;
};

}  // namespace Glyphweave

template <>
struct engine::EnumTraits<Glyphweave::Tween::TweenType> {
    static std::span<const engine::EnumEntry<Glyphweave::Tween::TweenType>> Entries();
};
template <>
struct engine::EnumTraits<Glyphweave::Tween::TweenStyle> {
    static std::span<const engine::EnumEntry<Glyphweave::Tween::TweenStyle>> Entries();
};
template <>
struct engine::EnumTraits<Glyphweave::Tween::LoopType> {
    static std::span<const engine::EnumEntry<Glyphweave::Tween::LoopType>> Entries();
};
