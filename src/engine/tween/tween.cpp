/*
 * Runs tweens and sequences from one list of roots that is stepped once a frame. Each step adds
 * the frame's time to a root's clock and hands it to GoTo, which works out the cycle and the time
 * within it; ApplyCycle eases that and Apply shows it. A sequence's Apply calls GoTo on its
 * children, so nested timelines follow the same path. Handles hold cores weakly, so a core lives
 * only as long as the manager's list, its sequence or a running call holds it. User callbacks may
 * kill tweens at nearly every step, which is why liveness is checked again after them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "engine/core/time.h"

namespace engine {

std::span<const EnumEntry<LoopType>> EnumTraits<LoopType>::Entries() {
    static constexpr std::array<EnumEntry<LoopType>, 3> entries{{
        {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}}};
    return entries;
}

namespace detail {

// ---- the core ----------------------------------------------------------------------------------

double TweenCore::Span() const { return delay + duration * (loops < 0 ? 1 : loops); }

// Not a pure query: finding the target gone kills the tween quietly, so its OnKill doesn't run.
bool TweenCore::Alive() {
    if (killed) return false;
    if (TargetGone()) {
        Kill(true);
        return false;
    }
    return true;
}

// A callback that throws a standard exception is logged and the tween goes on. An empty callback
// still gets the liveness check.
bool TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback) return Alive();
    // A copy: the callback may replace itself, or kill and release what holds it.
    const auto call = callback;
    try {
        call();
    } catch (const std::exception& e) {
        base::Log::Error("Tween {}: a callback failed: {}", id, e.what());
    }
    return Alive();
}

void TweenCore::ApplyCycle(int cycleIndex, double local, bool forward) {
    // A tween without length counts as finished, which also avoids dividing by zero.
    double f = duration > 0 ? local / duration : 1.0;
    // Progress is mirrored before easing, so an odd cycle retraces the same curve: a quarter of
    // the way in, it shows the eased value of 0.75.
    if (loopType == LoopType::Yoyo && cycleIndex % 2 == 1) f = 1.0 - f;
    // Linear progress stays in double, so that a sequence's items meet their times exactly.
    const auto x = static_cast<float>(f);
    const double eased = curve ? curve->Evaluate(x) : ease == Ease::Linear ? f : EaseValue(ease, x);
    try {
        Apply(cycleIndex, eased, forward);
    } catch (const NullReferenceError&) {
        // The value's owner went away under the tween: nothing is left to animate.
        Kill(true);
    } catch (const std::exception& e) {
        base::Log::Error("Tween {}: setting a value failed: {}", id, e.what());
    }
}

// With a delay of 1, a duration of 2 and 3 loops, time 4.5 gives p = 3.5, so cycle 1 at local time
// 1.5. The order matters: the value is applied before OnUpdate, and OnComplete comes last.
bool TweenCore::GoTo(double time) {
    if (!Alive()) return false;
    const double previous = elapsed;
    const bool forward = time >= previous;
    elapsed = time;
    if (time < delay) {
        // Moving back into the delay shows the start values once and lets the tween complete again
        // later.
        if (started && previous >= delay) {
            ApplyCycle(0, 0, false);
            completed = false;
        }
        return Alive();
    }
    // Start values are read at the first move past the delay, not when the tween is made. Reset
    // leaves `started` set, so a restart neither reads them again nor repeats OnStart.
    if (!started) {
        started = true;
        try {
            Begin();
        } catch (const NullReferenceError&) {
            Kill(true);
            return false;
        }
        if (!Fire(onStart)) return false;
    }
    const double p = time - delay;
    // Zero duration is done at once even when endless, which also keeps the division below from
    // seeing 0.
    const bool done = duration <= 0 || (loops >= 0 && p >= duration * loops);
    int k = 0;
    double local = 0;
    if (done) {
        // Stays on the last cycle at its full length. With 3 loops of 2 seconds, p = 6 would
        // otherwise fall at the start of a fourth cycle.
        k = loops > 0 ? loops - 1 : 0;
        local = duration;
    } else {
        k = static_cast<int>(std::floor(p / duration));
        local = p - k * duration;
    }
    if (k != cycle) {
        if (forward && k > cycle) {
            // Finish the cycle being left, so that what it holds still fires.
            ApplyCycle(cycle, duration, true);
            if (!Alive()) return false;
            // A yoyo cycle runs back from where the last one ended, so its children must keep
            // their state; the other loop types play them afresh.
            if (loopType != LoopType::Yoyo) Rewind();
        }
        cycle = k;
    }
    ApplyCycle(k, local, forward);
    if (!Alive()) return false;
    if (!Fire(onUpdate)) return false;
    // `completed` makes OnComplete fire once per arrival at the end; moving back before the end
    // arms it again.
    if (!forward && !done) completed = false;
    if (done && forward && !completed) {
        completed = true;
        if (!Fire(onComplete)) return false;
        // Nested tweens stay alive after completing, since their sequence may loop, run backwards
        // or restart and need them again.
        if (autoKill && !nested) Kill(false);
    }
    return Alive();
}

void TweenCore::Kill(bool quiet) {
    if (killed) return;
    // Set before any callback runs, so that a Kill from inside OnKill returns at once. The core
    // stays in the manager's list until the sweep in Update.
    killed = true;
    playing = false;
    KillChildren();
    if (!quiet && !TargetGone() && onKill) {
        const auto call = onKill;
        try {
            call();
        } catch (const std::exception& e) {
            base::Log::Error("Tween {}: a callback failed: {}", id, e.what());
        }
    }
}

// Works on a paused tween too. The clock moves along with the jump, so a later frame goes on from
// the end and not from the old time.
void TweenCore::Complete() {
    if (killed || completed) return;
    // An endless tween ends with the cycle it is in.
    if (loops < 0) loops = cycle + 1;
    clock = Span();
    GoTo(clock);
}

void TweenCore::ShowStart() {
    // Before the tween has begun there are no start values to show.
    if (started) ApplyCycle(0, 0, false);
}

void TweenCore::Reset() {
    // Below any time in the timeline, so the next move from 0 on counts as forwards.
    elapsed = -1;
    cycle = 0;
    completed = false;
}

// ---- sequences ---------------------------------------------------------------------------------

/// An item of a sequence that only calls back when its time is reached.
class CallbackCore final : public TweenCore {
protected:
    // GoTo does the work: with duration 0 the first move to time 0 or later is already the end and
    // fires OnComplete. With a longer duration this is a plain wait.
    void Apply(int, double, bool) override {}
};

void SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    tween->nested = true;
    // Endless loops can't sit on a finite timeline: they play one cycle.
    if (tween->loops < 0) tween->loops = 1;
    // The child's delay and loops are read here, so they must be set before it is added. A child
    // at 1 with a delay of 0.5 and two cycles of 2 seconds ends at 5.5.
    duration = std::max(duration, at + tween->Span());
    lastInsert = at;
    // Kept in time order; items at the same time keep the order they were added in.
    const auto where = std::upper_bound(items.begin(), items.end(), at,
                                        [](double t, const Item& item) { return t < item.at; });
    items.insert(where, Item{at, std::move(tween)});
}

// Direction comes from the sequence's own position, not from the flag passed in: in an odd yoyo
// cycle the clock runs forwards while this time runs backwards. Children are then stepped in
// reverse, undoing the later ones first.
void SequenceCore::Apply(int, double progress, bool) {
    const double t = progress * duration;
    const bool forward = t >= lastTime;
    lastTime = t;
    const auto step = [&](Item& item) {
        // Each child gets its own local time: at t = 3 an item placed at 2 moves to 1. An item
        // still ahead gets a negative time, which GoTo treats as waiting.
        if (!item.tween->killed) item.tween->GoTo(t - item.at);
        // A child's callback may kill this sequence, and then the remaining items must not be
        // stepped.
        return !killed && !TargetGone();
    };
    if (forward) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!step(items[i])) return;
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            if (!step(items[i])) return;
        }
    }
}

void SequenceCore::Rewind() {
    // Latest first, so that where two items animate one value the earliest start value shows.
    for (std::size_t i = items.size(); i-- > 0;) {
        TweenCore& child = *items[i].tween;
        if (child.killed) continue;
        // Show the start, then rewind any children of its own, then reset. The reset clears
        // `completed`, which lets callbacks fire again in the next cycle.
        child.ShowStart();
        child.Rewind();
        child.Reset();
    }
    // Left at the old end, the first step of the new cycle would look like a move backwards.
    lastTime = 0;
}

void SequenceCore::KillChildren() {
    // Quiet, so OnKill runs only for the sequence itself.
    for (auto& item : items) item.tween->Kill(true);
}

}  // namespace detail

// ---- the manager -------------------------------------------------------------------------------

namespace {

/// Every root tween of the running application. Tweens made while the list is being stepped
/// wait in `added` for the next frame.
struct TweenManager {
    std::vector<std::shared_ptr<detail::TweenCore>> roots;
    std::vector<std::shared_ptr<detail::TweenCore>> added;
    bool updating = false;
    static constexpr Ease defaultEase = Ease::OutQuad;

    static TweenManager& Get() { return Application::Current().State<TweenManager>(); }

    void Add(std::shared_ptr<detail::TweenCore> tween) { (updating ? added : roots).push_back(std::move(tween)); }

    void Update(double scaled, double unscaled) {
        updating = true;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            const auto tween = roots[i];  // holds it while its callbacks run
            // Tweens killed or put into a sequence stay listed until the sweep below, so they are
            // passed over here.
            if (tween->killed || tween->nested || !tween->playing) continue;
            tween->clock += tween->unscaled ? unscaled : scaled;
            tween->GoTo(tween->clock);
        }
        updating = false;
        // Swept only after the loop, so the indices above stay valid. A nested tween is now held
        // by its sequence.
        std::erase_if(roots, [](const auto& t) { return t->killed || t->nested; });
        for (auto& t : added) {
            if (!t->killed && !t->nested) roots.push_back(std::move(t));
        }
        added.clear();
    }

    /// Roots that match, as a list of their own: acting on one may add or kill others.
    template <typename Match>
    std::vector<std::shared_ptr<detail::TweenCore>> Select(Match match) const {
        std::vector<std::shared_ptr<detail::TweenCore>> out;
        // Both lists, so that a tween made in a callback of this very frame can be found too.
        for (const auto* list : {&roots, &added}) {
            for (const auto& t : *list) {
                if (!t->killed && !t->nested && match(*t)) out.push_back(t);
            }
        }
        return out;
    }
};

template <typename V>
Tween MakeValue(std::function<V()> getter, std::function<void(V)> setter, V end, double duration) {
    auto core = std::make_shared<detail::ValueTween<V>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    core->duration = std::max(0.0, duration);
    core->ease = TweenManager::Get().defaultEase;
    // The list must take the core before this returns: the handle holds it weakly and would be
    // left empty.
    TweenManager::Get().Add(core);
    return Tween::Wrap(core);
}

}  // namespace

// ---- handles -----------------------------------------------------------------------------------

detail::TweenCore* TweenRef::Live() const {
    // The raw pointer doesn't keep the core alive. Calls that may run callbacks, such as Complete
    // and Kill, lock `core` for their whole length instead.
    detail::TweenCore* c = core.lock().get();
    return c != nullptr && !c->killed ? c : nullptr;
}

detail::TweenCore* TweenRef::Root() const {
    detail::TweenCore* c = Live();
    return c != nullptr && !c->nested ? c : nullptr;
}

bool TweenRef::IsActive() const { return Live() != nullptr; }
bool TweenRef::IsPlaying() const {
    const auto* c = Live();
    // A tween that completed without being killed still has `playing` set.
    return c != nullptr && c->playing && !c->completed;
}
double TweenRef::Duration(bool includeLoops) const {
    const auto* c = Live();
    if (c == nullptr) return 0;
    return includeLoops ? c->Span() : c->CycleDuration();
}
std::string TweenRef::Id() const {
    const auto* c = Live();
    return c != nullptr ? c->id : std::string();
}

void TweenRef::Play() const {
    if (auto* c = Root()) c->playing = true;
}
void TweenRef::Pause() const {
    if (auto* c = Root()) c->playing = false;
}
// A killed tween can't come back, so restarting after the end needs SetAutoKill(false). The start
// values stay those read the first time.
void TweenRef::Restart() const {
    const auto c = core.lock();
    if (!c || c->killed || c->nested) return;
    c->ShowStart();
    c->Rewind();
    c->Reset();
    c->clock = 0;
    c->playing = true;
}
void TweenRef::Complete() const {
    const auto c = core.lock();  // held: its callbacks may drop every other owner
    if (c && !c->killed && !c->nested) c->Complete();
}
void TweenRef::Kill(bool complete) const {
    const auto c = core.lock();
    if (!c || c->killed) return;
    if (c->nested) {
        base::Log::Warning("Tween {}: a tween inside a sequence is killed with its sequence", c->id);
        return;
    }
    // Completing may already kill the tween through autoKill; the Kill below then does nothing and
    // OnKill still runs once.
    if (complete) c->Complete();
    c->Kill(false);
}

Tween Tween::Wrap(std::shared_ptr<detail::TweenCore> core) { return Tween(std::move(core)); }

detail::SequenceCore* Sequence::Editable() const {
    auto* c = dynamic_cast<detail::SequenceCore*>(Live());
    if (c == nullptr) return nullptr;
    // Progress is scaled by the duration, so a timeline that grew while running would jump.
    if (c->started) {
        base::Log::Warning("Sequence {}: can't change a sequence that has begun", c->id);
        return nullptr;
    }
    return c;
}

Sequence& Sequence::Place(double at, const TweenRef& tween, bool append) {
    detail::SequenceCore* sequence = Editable();
    const auto child = tween.core.lock();
    if (sequence == nullptr) return *this;
    // A sequence added to itself would own itself and step itself without end. A refused tween
    // stays as it was, so a fresh root still plays on its own.
    if (!child || child->killed || child->nested || child->started || child.get() == sequence) {
        base::Log::Warning("Sequence {}: only a fresh tween that is in no sequence can be added", sequence->id);
        return *this;
    }
    // The end so far includes intervals: after a 2 second tween and an interval of 1, the next is
    // placed at 3.
    sequence->Add(append ? sequence->CycleDuration() : std::max(0.0, at), child);
    return *this;
}

Sequence& Sequence::Append(const TweenRef& tween) { return Place(0, tween, true); }
Sequence& Sequence::Join(const TweenRef& tween) {
    const auto* sequence = dynamic_cast<detail::SequenceCore*>(Live());
    return Place(sequence ? sequence->lastInsert : 0, tween, false);
}
Sequence& Sequence::Insert(double at, const TweenRef& tween) { return Place(at, tween, false); }

Sequence& Sequence::AppendInterval(double seconds) {
    // An interval is no item, only extra length, so a later Join still joins the tween before it.
    if (auto* s = Editable()) s->duration += std::max(0.0, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto* s = Editable();
    return InsertCallback(s ? s->CycleDuration() : 0, std::move(callback));
}
Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    auto* s = Editable();
    if (s == nullptr) return *this;
    // Never given to the manager: the sequence is its only owner.
    auto step = std::make_shared<detail::CallbackCore>();
    step->onComplete = std::move(callback);
    const double keep = s->lastInsert;  // a callback is not what a later Join joins
    s->Add(std::max(0.0, at), std::move(step));
    s->lastInsert = keep;
    return *this;
}

// ---- making tweens -----------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, double d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<base::Vec2()> g, std::function<void(base::Vec2)> s, base::Vec2 end, double d) {
    return MakeValue<base::Vec2>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<base::Vec3()> g, std::function<void(base::Vec3)> s, base::Vec3 end, double d) {
    return MakeValue<base::Vec3>(std::move(g), std::move(s), end, d);
}
Tween Tweens::To(std::function<base::Color()> g, std::function<void(base::Color)> s, base::Color end, double d) {
    return MakeValue<base::Color>(std::move(g), std::move(s), end, d);
}

Tween Tweens::Value(float from, float to, double duration, std::function<void(float)> onValue) {
    // The getter returns the fixed number, so the tween begins at `from`.
    auto tween = MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
    return tween;
}

Tween Tweens::Delay(double seconds) {
    auto core = std::make_shared<detail::CallbackCore>();
    core->duration = std::max(0.0, seconds);
    TweenManager::Get().Add(core);
    return Tween::Wrap(core);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Keeps timeline seconds equal to real ones. Under OutQuad, half the time would show 0.75 of
    // the timeline: second 3 of 4 after only 2 seconds.
    core->ease = Ease::Linear;
    TweenManager::Get().Add(core);
    return Sequence(core);
}

namespace {

template <typename C>
Tween Tied(Tween tween, C& component) {
    // Once the object is destroyed, the next step kills the tween before its setter is called.
    return tween.SetTarget(&component.GetObject());
}

/// Hops along a straight line from where it starts; the ease moves it along the line.
class JumpTween final : public detail::TweenCore {
public:
    Ref<Transform> transform;
    base::Vec2 start, end;
    float power = 1;
    int jumps = 1;

protected:
    void Begin() override { start = transform->Position(); }
    void Apply(int, double progress, bool) override {
        const double along = progress * jumps;
        // The fraction of the current hop; 4 * u * (1 - u) peaks at 1 in its middle. With 3 jumps,
        // progress 0.5 gives u = 0.5, the top of the second hop. From progress 1 on it is 0, so an
        // ease that overshoots stays on the line.
        const auto u = static_cast<float>(progress >= 1 ? 0.0 : along - std::floor(along));
        const base::Vec2 line = start + (end - start) * static_cast<float>(progress);
        transform->SetPosition(line + base::Vec2{0, power * 4 * u * (1 - u)});
    }
};

}  // namespace

Tween Tweens::MoveLocal(Transform& t, base::Vec3 end, double d) {
    // The lambdas outlive this call and may outlive the component, so they capture a Ref and not
    // the reference. A NullReferenceError from them ends the tween quietly.
    Ref<Transform> r(&t);
    return Tied(To([r] { return r->LocalPosition(); }, [r](base::Vec3 v) { r->SetLocalPosition(v); }, end, d), t);
}
Tween Tweens::Move(Transform& t, base::Vec2 end, double d) {
    Ref<Transform> r(&t);
    return Tied(To([r] { return r->Position(); }, [r](base::Vec2 v) { r->SetPosition(v); }, end, d), t);
}
Tween Tweens::MoveAnchored(RectTransform& t, base::Vec2 end, double d) {
    Ref<RectTransform> r(&t);
    return Tied(To([r] { return r->AnchoredPosition(); }, [r](base::Vec2 v) { r->SetAnchoredPosition(v); }, end, d),
                t);
}
Tween Tweens::Scale(Transform& t, base::Vec3 end, double d) {
    Ref<Transform> r(&t);
    return Tied(To([r] { return r->LocalScale(); }, [r](base::Vec3 v) { r->SetLocalScale(v); }, end, d), t);
}
Tween Tweens::Scale(Transform& t, float end, double d) { return Scale(t, base::Vec3{end, end, end}, d); }
Tween Tweens::Rotate(Transform& t, base::Vec3 end, double d) {
    Ref<Transform> r(&t);
    return Tied(To([r] { return r->LocalEulerAngles(); }, [r](base::Vec3 v) { r->SetLocalEulerAngles(v); }, end, d),
                t);
}
Tween Tweens::RotateZ(Transform& t, float end, double d) {
    Ref<Transform> r(&t);
    return Tied(To([r] { return r->LocalEulerAngles().z; },
                   [r](float v) {
                       // Reads the angles anew at each step, so that changes others make to x and
                       // y are kept.
                       base::Vec3 e = r->LocalEulerAngles();
                       e.z = v;
                       r->SetLocalEulerAngles(e);
                   },
                   end, d),
                t);
}
Tween Tweens::Size(RectTransform& t, base::Vec2 end, double d) {
    Ref<RectTransform> r(&t);
    return Tied(To([r] { return r->SizeDelta(); }, [r](base::Vec2 v) { r->SetSizeDelta(v); }, end, d), t);
}
Tween Tweens::Jump(Transform& t, base::Vec2 end, float power, int jumps, double d) {
    auto core = std::make_shared<JumpTween>();
    core->transform = &t;
    core->end = end;
    core->power = power;
    core->jumps = std::max(1, jumps);
    core->duration = std::max(0.0, d);
    core->ease = TweenManager::Get().defaultEase;
    TweenManager::Get().Add(core);
    return Tied(Tween::Wrap(core), t);
}

Tween Tweens::Fade(IAnimatedAlpha& c, float end, double d) {
    Ref<IAnimatedAlpha> r(&c);
    // The interface itself gives no object to tie to. If it isn't implemented by a Component, the
    // tween has no target.
    const auto* component = dynamic_cast<const Component*>(&c);
    Tween t = To([r] { return r->AnimatedAlpha(); }, [r](float v) { r->SetAnimatedAlpha(v); }, end, d);
    return t.SetTarget(component ? &component->GetObject() : nullptr);
}
Tween Tweens::Colour(IAnimatedColor& c, base::Color end, double d) {
    Ref<IAnimatedColor> r(&c);
    const auto* component = dynamic_cast<const Component*>(&c);
    Tween t = To([r] { return r->AnimatedColor(); }, [r](base::Color v) { r->SetAnimatedColor(v); }, end, d);
    return t.SetTarget(component ? &component->GetObject() : nullptr);
}

// ---- finding tweens ----------------------------------------------------------------------------

int Tweens::Kill(std::string_view id, bool complete) {
    int n = 0;
    for (const auto& t : TweenManager::Get().Select([id](const auto& c) { return c.id == id; })) {
        // Callbacks of an earlier match may have killed this one; it is then not counted.
        if (t->killed) continue;
        if (complete) t->Complete();
        t->Kill(false);
        ++n;
    }
    return n;
}

int Tweens::Complete(std::string_view id) {
    int n = 0;
    for (const auto& t : TweenManager::Get().Select([id](const auto& c) { return c.id == id; })) {
        t->Complete();
        // Counts every match, including tweens that had already completed.
        ++n;
    }
    return n;
}

int Tweens::Pause(std::string_view id) {
    const auto found = TweenManager::Get().Select([id](const auto& c) { return c.id == id; });
    // Update skips the tween while this is false, so its clock stands still and Play resumes from
    // the same point.
    for (const auto& t : found) t->playing = false;
    return static_cast<int>(found.size());
}

int Tweens::Play(std::string_view id) {
    const auto found = TweenManager::Get().Select([id](const auto& c) { return c.id == id; });
    for (const auto& t : found) t->playing = true;
    return static_cast<int>(found.size());
}

bool Tweens::IsTweening(std::string_view id) {
    return !TweenManager::Get().Select([id](const auto& c) { return c.id == id && c.playing && !c.completed; }).empty();
}

int Tweens::ActiveCount() {
    return static_cast<int>(TweenManager::Get().Select([](const auto&) { return true; }).size());
}

Ease Tweens::DefaultEase() { return TweenManager::Get().defaultEase; }

bool TweenSystem::Busy() const {
    const TweenManager& tweens = TweenManager::Get();
    // Tweens waiting for the next frame count even when paused; in the main list only playing ones
    // do.
    if (!tweens.added.empty()) return true;
    return std::any_of(tweens.roots.begin(), tweens.roots.end(),
                       [](const auto& t) { return !t->killed && !t->nested && t->playing; });
}

void TweenSystem::OnAnimate() { TweenManager::Get().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void RegisterTweenTypes(TypeRegistry& types) {
    types.Register<CurveKey>();
    types.Register<Curve>();
}

void InstallTweenSystem(Application& app) { app.AddSystem<TweenSystem>(); }

}  // namespace engine
