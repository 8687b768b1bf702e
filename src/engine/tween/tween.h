#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/tween/animated_properties.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType : std::uint8_t {
    Restart,      // each cycle starts again from the start value
    Yoyo,         // every other cycle runs backwards
    Incremental,  // each cycle goes on from where the last ended
};

template <>
struct EnumTraits<LoopType> {
    static std::span<const EnumEntry<LoopType>> Entries();
};

namespace detail {

/// What every tween and sequence shares: timing, loops, ease, callbacks and state. Owned by the
/// tween manager while it is a root, or by its sequence once nested; handles only watch it.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    /// Moves to a time counted from the tween's start, its delay included. Callbacks fire only when
    /// the time moves forwards. False once the tween is killed or its target is gone.
    bool GoTo(double time);
    /// Seconds from the start (delay included) to the end of the last cycle; one cycle for endless loops.
    double Span() const;
    double CycleDuration() const { return duration; }
    bool TargetGone() const { return hasTarget && !target; }
    /// Marks the tween dead; runs OnKill unless quiet.
    void Kill(bool quiet);
    void Complete();
    /// Shows the start values again, when the tween has begun.
    void ShowStart();
    /// Forgets where it was, keeping its start values: the next move counts as its first.
    void Reset();
    /// A new cycle of a restarting loop begins.
    virtual void Rewind() {}
    virtual void KillChildren() {}

    // Settings.
    double delay = 0;
    double duration = 0;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const Curve> curve;  // when set, replaces the ease
    std::string id;
    Ref<Object> target;
    bool hasTarget = false;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // State.
    double clock = 0;      // a root's own time, delay included
    double elapsed = -1;   // the last time moved to; below 0 before the first move
    int cycle = 0;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool nested = false;

protected:
    /// Called once, when the tween first reaches its start: tweeners read their start values here.
    virtual void Begin() {}
    /// Shows the tween at a cycle and an eased progress.
    virtual void Apply(int cycleIndex, double progress, bool forward) = 0;
    /// Runs a callback; false when the tween was killed by it or its target went.
    bool Fire(const std::function<void()>& callback);

private:
    void ApplyCycle(int cycleIndex, double local, bool forward);
    bool Alive();
};

/// Tweens a value from wherever it is when the tween starts to an end value.
template <typename V>
class ValueTween final : public TweenCore {
public:
    std::function<V()> getter;
    std::function<void(V)> setter;
    V startValue{};
    V endValue{};
    std::optional<V> from;

protected:
    void Begin() override { startValue = from ? *from : getter(); }
    void Apply(int cycleIndex, double progress, bool) override {
        const float t = static_cast<float>(loopType == LoopType::Incremental ? cycleIndex + progress : progress);
        setter(Mix(startValue, endValue, t));
    }

private:
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    static base::Vec2 Mix(base::Vec2 a, base::Vec2 b, float t) { return a + (b - a) * t; }
    static base::Vec3 Mix(base::Vec3 a, base::Vec3 b, float t) { return a + (b - a) * t; }
    static base::Color Mix(const base::Color& a, const base::Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

/// A timeline of tweens; its duration is the end of its last item or interval.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
    };
    void Add(double at, std::shared_ptr<TweenCore> tween);
    void Rewind() override;
    void KillChildren() override;

    std::vector<Item> items;  // in time order
    double lastInsert = 0;

protected:
    void Apply(int cycleIndex, double progress, bool forward) override;

private:
    double lastTime = 0;
};

}  // namespace detail

/// A handle to a tween or a sequence. It never owns what it names: once the tween is killed every
/// call on the handle does nothing and every query reads as "not active".
class TweenRef {
public:
    TweenRef() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds of one cycle, or of all cycles and the delay (one cycle for endless loops).
    double Duration(bool includeLoops = true) const;
    std::string Id() const;

    void Play() const;
    void Pause() const;
    /// Back to the start values, then playing; the delay waits again.
    void Restart() const;
    /// Jumps to the end, with the callbacks; an endless tween ends its current cycle.
    void Complete() const;
    /// Stops the tween for good; with `complete` it first jumps to the end.
    void Kill(bool complete = false) const;

protected:
    explicit TweenRef(std::shared_ptr<detail::TweenCore> core_) : core(core_) {}
    /// The tween when it is alive and not inside a sequence; nested tweens follow their sequence.
    detail::TweenCore* Root() const;
    detail::TweenCore* Live() const;

    std::weak_ptr<detail::TweenCore> core;
    friend class Sequence;
};

/// The settings every kind of tween takes, returning the handle so that calls can be chained.
/// Settings are read when the tween starts; set them in the frame the tween is made.
template <typename Self>
class TweenSettings : public TweenRef {
public:
    Self& SetDelay(double seconds) { return Set([&](auto& c) { c.delay = std::max(0.0, seconds); }); }
    Self& SetEase(Ease ease) {
        return Set([&](auto& c) {
            c.ease = ease;
            c.curve.reset();
        });
    }
    /// A custom ease: the curve maps progress (0 to 1) to eased progress.
    Self& SetEase(Curve curve) {
        return Set([&](auto& c) { c.curve = std::make_shared<const Curve>(std::move(curve)); });
    }
    /// A count of cycles, or -1 for endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](auto& c) {
            c.loops = count < 0 ? -1 : std::max(1, count);
            c.loopType = type;
        });
    }
    Self& SetId(std::string id) { return Set([&](auto& c) { c.id = std::move(id); }); }
    /// Ties the tween to an object: once the object is destroyed the tween is killed quietly.
    Self& SetTarget(Object* object) {
        return Set([&](auto& c) {
            c.target = object;
            c.hasTarget = object != nullptr;
        });
    }
    /// Real time, going on while the time scale is 0.
    Self& SetUnscaled(bool unscaled = true) { return Set([&](auto& c) { c.unscaled = unscaled; }); }
    /// Whether the tween is killed when it completes (the default).
    Self& SetAutoKill(bool autoKill) { return Set([&](auto& c) { c.autoKill = autoKill; }); }
    Self& OnStart(std::function<void()> f) { return Set([&](auto& c) { c.onStart = std::move(f); }); }
    Self& OnUpdate(std::function<void()> f) { return Set([&](auto& c) { c.onUpdate = std::move(f); }); }
    Self& OnComplete(std::function<void()> f) { return Set([&](auto& c) { c.onComplete = std::move(f); }); }
    Self& OnKill(std::function<void()> f) { return Set([&](auto& c) { c.onKill = std::move(f); }); }
    /// Made paused: nothing moves until Play.
    Self& Paused() { return Set([&](auto& c) { c.playing = false; }); }

protected:
    TweenSettings() = default;
    explicit TweenSettings(std::shared_ptr<detail::TweenCore> c) : TweenRef(std::move(c)) {}

private:
    template <typename F>
    Self& Set(F&& change) {
        if (detail::TweenCore* c = Live()) change(*c);
        return static_cast<Self&>(*this);
    }
};

/// A tween of one value.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    static Tween Wrap(std::shared_ptr<detail::TweenCore> core);

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : TweenSettings(std::move(c)) {}
};

/// Tweens, callbacks and intervals on one timeline, itself a tween. A tween put into a sequence
/// belongs to it: its own playing state no longer counts, and the sequence's kill ends it.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    /// At the end of the timeline so far.
    Sequence& Append(const TweenRef& tween);
    /// At the same time as the last appended, joined or inserted item.
    Sequence& Join(const TweenRef& tween);
    /// At a time in seconds from the start of the sequence.
    Sequence& Insert(double at, const TweenRef& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : TweenSettings(std::move(c)) {}
    detail::SequenceCore* Editable() const;
    Sequence& Place(double at, const TweenRef& tween, bool append);
};

/// Makes tweens and finds them by id or target. Tweens are stepped by the TweenSystem, on scaled
/// time unless set otherwise; a new tween starts playing at once.
class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
    static Tween To(std::function<base::Vec2()> getter, std::function<void(base::Vec2)> setter, base::Vec2 end,
                    double duration);
    static Tween To(std::function<base::Vec3()> getter, std::function<void(base::Vec3)> setter, base::Vec3 end,
                    double duration);
    static Tween To(std::function<base::Color()> getter, std::function<void(base::Color)> setter, base::Color end,
                    double duration);
    /// A value from `from` to `to`, handed to the callback at every step.
    static Tween Value(float from, float to, double duration, std::function<void(float)> onValue);
    /// A tween that does nothing for a while, with its callbacks; Sequence intervals use it too.
    static Tween Delay(double seconds);
    static Sequence NewSequence();

    // Helpers on transforms and animated components; each is tied to the component's object.
    static Tween MoveLocal(Transform& transform, base::Vec3 end, double duration);
    /// World position (for UI, canvas pixels).
    static Tween Move(Transform& transform, base::Vec2 end, double duration);
    static Tween MoveAnchored(RectTransform& rect, base::Vec2 end, double duration);
    static Tween Scale(Transform& transform, base::Vec3 end, double duration);
    static Tween Scale(Transform& transform, float end, double duration);
    /// Local Euler angles in degrees, taking the short or long way as the numbers say.
    static Tween Rotate(Transform& transform, base::Vec3 end, double duration);
    static Tween RotateZ(Transform& transform, float end, double duration);
    static Tween Size(RectTransform& rect, base::Vec2 end, double duration);
    /// Hops to a world position: `jumps` arcs `power` high over a straight line.
    static Tween Jump(Transform& transform, base::Vec2 end, float power, int jumps, double duration);
    static Tween Fade(IAnimatedAlpha& component, float end, double duration);
    static Tween Colour(IAnimatedColor& component, base::Color end, double duration);

    /// Every root tween with that id (nested ones go with their sequence); the count killed.
    static int Kill(std::string_view id, bool complete = false);
    static int Complete(std::string_view id);
    static int Pause(std::string_view id);
    static int Play(std::string_view id);
    static bool IsTweening(std::string_view id);
    /// Root tweens alive, playing or paused.
    static int ActiveCount();

    /// The ease of new tweens.
    static Ease DefaultEase();
};

/// Steps every tween at the animation stage of the frame.
class TweenSystem : public EngineSystem {
public:
    void OnAnimate() override;
    /// While a tween plays.
    bool Busy() const override;
};

void RegisterTweenTypes(TypeRegistry& types);
void InstallTweenSystem(Application& app);

}  // namespace engine
