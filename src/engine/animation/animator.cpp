/*
 * Runs the state machines of animator controllers and writes the resulting poses onto objects.
 * Once a frame the system hands each active animator its time step; Advance then takes the layers
 * in order and, for each, checks transitions, moves the time, applies the pose and fires the
 * events passed. Parameter values are shared by all layers: callers set them, conditions read
 * them, and a transition that is taken clears its triggers. Event actions run foreign code that
 * may destroy the animator or change its state, so the code after such a call checks before going
 * on.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/core/time.h"
#include "engine/tween/animated_properties.h"

namespace engine {

std::span<const EnumEntry<AnimatorUpdateMode>> EnumTraits<AnimatorUpdateMode>::Entries() {
    static constexpr std::array<EnumEntry<AnimatorUpdateMode>, 2> e{
        {{"Scaled", AnimatorUpdateMode::Scaled}, {"Unscaled", AnimatorUpdateMode::Unscaled}}};
    return e;
}

namespace {

/// The animators that are enabled, in the order they were enabled.
struct AnimatorList {
    std::vector<Ref<Animator>> items;
};

// The list lives in the current application's state, not in a global variable.
AnimatorList& List() { return Application::Current().State<AnimatorList>(); }

bool IsSet(double value) { return value != 0; }

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller);
    b.Field("speed", &Animator::speed);
    b.Field("updateMode", &Animator::updateMode);
}

void Animator::OnCreated() {
    // A controller set before creation takes precedence over the address. If the address yields
    // nothing, the animator stays without a controller: Advance does nothing, and Play and the
    // parameter calls log a warning.
    if (!asset && !controller.empty()) SetController(AnimatorController::Find(controller));
}

void Animator::OnEnabled() { List().items.emplace_back(this); }

void Animator::OnDisabled() {
    auto& items = List().items;
    // Entries whose animator is already gone are swept out along with this one.
    std::erase_if(items, [this](const Ref<Animator>& a) { return !a || a.Get() == this; });
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    asset = std::move(value);
    // Bindings are keyed by the address of a track inside the old controller, so they mean nothing
    // for the new one.
    bindings.clear();
    Reset();
}

// Rebuilds the run-time data to match the controller: values runs parallel to its parameters and
// runs to its layers, which is what lets the rest of the class use one index for both. Clearing
// runs before the resize puts each layer back to state -1, so the next Advance enters the default
// state.
void Animator::Reset() {
    values.clear();
    runs.clear();
    if (!asset) return;
    for (const auto& p : asset->parameters) values.push_back(p.defaultValue);
    runs.resize(asset->layers.size());
}

// ---- parameters --------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* what) const {
    // An index returned from here is valid in values too. The type has to match exactly:
    // SetInteger on a Float parameter logs a warning and changes nothing.
    const int index = asset ? asset->FindParameter(name) : -1;
    if (index < 0) {
        base::Log::Warning("Animator on \"{}\": {} parameter \"{}\" does not exist", GetObject().Path(), what, name);
        return -1;
    }
    if (asset->parameters[static_cast<std::size_t>(index)].type != type) {
        base::Log::Warning("Animator on \"{}\": parameter \"{}\" is not a {}", GetObject().Path(), name, what);
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    // All parameter types share one vector of doubles: a bool becomes 0 or 1, and a 32-bit int
    // fits without loss.
    if (const int i = Parameter(name, AnimatorParameterType::Bool, "bool"); i >= 0) values[static_cast<std::size_t>(i)] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int, "int"); i >= 0) values[static_cast<std::size_t>(i)] = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float, "float"); i >= 0) values[static_cast<std::size_t>(i)] = value;
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set over any number of frames until a transition that tests it is taken or
    // ResetTrigger clears it.
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values[static_cast<std::size_t>(i)] = 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "bool");
    return i >= 0 && IsSet(values[static_cast<std::size_t>(i)]);
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "int");
    return i >= 0 ? static_cast<int>(values[static_cast<std::size_t>(i)]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? static_cast<float>(values[static_cast<std::size_t>(i)]) : 0.0f;
}
// ---- states ------------------------------------------------------------------------------------

int Animator::LayerCount() const { return asset ? static_cast<int>(asset->layers.size()) : 0; }

// Changes the state at once, but the pose follows only at the next Advance. That step checks
// transitions before it applies a pose, so a transition whose conditions already hold can leave
// the state before it is seen. Playing the current state restarts it.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!asset) {
        base::Log::Warning("Animator on \"{}\": no controller to play \"{}\"", GetObject().Path(), stateName);
        return;
    }
    bool found = false;
    for (int i = 0; i < LayerCount(); ++i) {
        // Any negative layer means all of them; a layer past the last one matches nothing and ends
        // in the warning.
        if (layer >= 0 && i != layer) continue;
        const int state = asset->layers[static_cast<std::size_t>(i)].FindState(stateName);
        if (state < 0) continue;
        Enter(static_cast<std::size_t>(i), state, normalizedTime);
        found = true;
    }
    if (!found) base::Log::Warning("Animator on \"{}\": no state \"{}\"", GetObject().Path(), stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!asset || layer < 0 || layer >= LayerCount()) return info;
    const auto& l = asset->layers[static_cast<std::size_t>(layer)];
    const LayerRun& run = runs[static_cast<std::size_t>(layer)];
    // Before the first step no state has been entered, so the default state is reported, at time
    // 0.
    const int index = run.state >= 0 ? run.state : l.defaultIndex;
    // A layer without states can still have the default index 0, so the upper bound matters here
    // as well.
    if (index < 0 || index >= static_cast<int>(l.states.size())) return info;
    const AnimatorState& state = l.states[static_cast<std::size_t>(index)];
    info.name = state.name;
    info.loop = state.loop;
    info.length = asset->ClipLength(state.clipIndex);
    // 3 seconds into a 2-second clip gives 1.5. A state without a length counts as finished.
    info.normalizedTime = info.length > 0 ? static_cast<float>(run.time / info.length) : 1.0f;
    return info;
}

// The one place where a layer changes state. The start is given as a share of the clip, so 0.5 of
// a 2-second clip begins at 1 second, and a negative start begins at 0. The state index must be
// valid, since it is used unchecked.
void Animator::Enter(std::size_t layerIndex, int state, double normalized) {
    LayerRun& run = runs[layerIndex];
    const auto& s = asset->layers[layerIndex].states[static_cast<std::size_t>(state)];
    run.state = state;
    run.time = std::max(0.0, normalized) * asset->ClipLength(s.clipIndex);
    run.previousNormalized = normalized;
    run.fresh = true;
    // Moves on even when the same state is entered again, which is how FireEvents notices a
    // restart made by an action.
    ++run.generation;
}

// All conditions must hold. An empty list holds too, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        // Parse returns no controller with an unresolved parameter, so the index of a parsed
        // controller is in range.
        const double v = values[static_cast<std::size_t>(c.parameterIndex)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = IsSet(v); break;
            case ConditionMode::IfNot: ok = !IsSet(v); break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition that is due and stops, so a layer changes state at most once in a
// call. Advance calls this before it moves the time: run.time is where the last step ended and
// previousNormalized where it began.
void Animator::CheckTransitions(std::size_t layerIndex) {
    const AnimatorLayer& layer = asset->layers[layerIndex];
    LayerRun& run = runs[layerIndex];
    const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
    const float length = asset->ClipLength(state.clipIndex);
    const double now = length > 0 ? run.time / length : 1.0;
    for (const auto& t : layer.transitions) {
        // A negative fromIndex stands for any state. Such a transition could restart its own
        // target over and over, so that needs canTransitionToSelf.
        if (t.fromIndex >= 0 && t.fromIndex != run.state) continue;
        if (t.fromIndex < 0 && t.toIndex == run.state && !t.canTransitionToSelf) continue;
        if (!t.hasExitTime && t.conditions.empty()) continue;  // it would fire in every frame
        if (t.hasExitTime) {
            // A looping state reaches an exit time below 1 once in each pass.
            const bool reached = state.loop && t.exitTime < 1
                                     ? std::floor(run.previousNormalized - t.exitTime) < std::floor(now - t.exitTime)
                                     : now >= t.exitTime;
            if (!reached) continue;
        }
        if (!ConditionsHold(t)) continue;
        for (const auto& c : t.conditions) {
            const auto& p = asset->parameters[static_cast<std::size_t>(c.parameterIndex)];
            // Only the triggers this transition tested are used up. Layers share the values, so a
            // later layer no longer sees the trigger in this step.
            if (p.type == AnimatorParameterType::Trigger) values[static_cast<std::size_t>(c.parameterIndex)] = 0;
        }
        Enter(layerIndex, t.toIndex, 0);
        return;
    }
}

// ---- stepping ----------------------------------------------------------------------------------

void Animator::Advance(double seconds) {
    if (!asset) return;
    // An event action may destroy this animator in mid-loop; the reference tells so without
    // touching a member.
    const Ref<Animator> self(this);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const AnimatorLayer& layer = asset->layers[i];
        if (layer.states.empty()) continue;
        // The default state is entered late, on the first step, so a Play before it wins.
        if (runs[i].state < 0) Enter(i, layer.defaultIndex, 0);
        CheckTransitions(i);
        LayerRun& run = runs[i];
        const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
        const float length = asset->ClipLength(state.clipIndex);
        const double before = run.time;
        // Kept before the time moves, so that the next CheckTransitions can tell which exit times
        // this step passed.
        run.previousNormalized = length > 0 ? before / length : 1.0;
        // Both speeds multiply the step. A negative product runs the state backwards, but not
        // below 0.
        run.time = std::max(0.0, run.time + seconds * speed * state.speed);
        // A state without a clip still keeps its time and its transitions; it has no pose or
        // events.
        if (state.clipIndex < 0) continue;
        const AnimationClip& clip = asset->clips[static_cast<std::size_t>(state.clipIndex)];
        const bool loop = state.loop && length > 0;
        // At 5 seconds in a 2-second clip, a looping state shows second 1 and any other holds the
        // end at second 2. A length of 0 never loops, which keeps fmod and the divisions in
        // FireEvents away from zero.
        const double clipTime = loop ? std::fmod(run.time, length) : std::min<double>(run.time, length);
        ApplyPose(clip, static_cast<float>(clipTime));
        const bool fresh = run.fresh;
        // Cleared before the events run, because an action may enter a new state and set it again.
        run.fresh = false;
        // Events come after the pose, so an action finds the object as this frame shows it.
        FireEvents(i, clip, before, run.time, fresh, loop);
        if (!self || IsDestroyed()) return;
    }
}

// Calls the events after from and up to and including to. Leaving out the start keeps an event on
// the border of two steps from firing in both; includeFrom adds it back for the first step in a
// state, or an event at time 0 would be missed.
void Animator::FireEvents(std::size_t layerIndex, const AnimationClip& clip, double from, double to, bool includeFrom,
                          bool loop) {
    if (clip.events.empty()) return;
    const Ref<Animator> self(this);
    const std::uint64_t generation = runs[layerIndex].generation;
    // The order of the tests matters: the animator must be known to exist before its runs are
    // read.
    const auto stillHere = [&] { return self && !IsDestroyed() && runs[layerIndex].generation == generation; };
    const double length = clip.length;
    if (!loop) {
        from = std::min(from, length);
        // An event placed beyond the clip's length does not fire, however long the state lasts.
        to = std::min(to, length);
        for (const auto& e : clip.events) {
            const bool due = (e.time > from || (includeFrom && e.time >= from)) && e.time <= to;
            if (!due) continue;
            CallAction(e);
            if (!stillHere()) return;
        }
        return;
    }
    // A long step may cover several passes, and an event fires once for each. With length 2 and an
    // event at 0.5, a step from 1.9 to 2.6 skips pass 0, where the event lies at 0.5, and fires it
    // in pass 1 at 2.5.
    for (double pass = std::floor(from / length); pass * length <= to; pass += 1) {
        for (const auto& e : clip.events) {
            const double at = pass * length + e.time;
            const bool due = (at > from || (includeFrom && at >= from)) && at <= to;
            if (!due) continue;
            CallAction(e);
            if (!stillHere()) return;
        }
    }
}

void Animator::CallAction(const AnimationEvent& event) {
    // A list of its own: an action may add or destroy components.
    std::vector<Component*> components;
    for (const auto& c : GetObject().Components()) components.push_back(c.get());
    bool received = false;
    for (Component* c : components) {
        if (c->IsDestroyed()) continue;
        // The search goes from the component's own type up through its bases, so the most derived
        // action of that name is used, once per component. Other components with the action are
        // called as well.
        for (const TypeInfo* t = &c->Type(); t != nullptr; t = t->base) {
            const auto found = std::find_if(t->actions.begin(), t->actions.end(),
                                            [&](const ActionInfo& a) { return a.name == event.action; });
            if (found == t->actions.end() || !t->castFromComponent) continue;
            // Set before the call, so an action that throws still counts as found and is not
            // reported as missing.
            received = true;
            try {
                found->invoke(t->castFromComponent(c), event.argument);
            } catch (const std::exception& e) {
                base::Log::Error("Animator on \"{}\": event {} failed: {}", GetObject().Path(), event.action, e.what());
            }
            break;
        }
    }
    // The event's address serves as the key, so the warning appears once per event, not in each
    // pass.
    if (!received && warned.insert(&event).second) {
        base::Log::Warning("Animator on \"{}\": no component has the action \"{}\" of an animation event",
                           GetObject().Path(), event.action);
    }
}

void Animator::ApplyPose(const AnimationClip& clip, float clipTime) {
    for (const auto& track : clip.tracks) ApplyTrack(track, clipTime);
}

// Finds a track's object once and remembers it. A failed search is not remembered, so an object
// that appears later is picked up; an empty path means the animator's own object.
Object* Animator::Bind(const AnimationTrack& track) {
    Ref<Object>& bound = bindings[&track];
    if (bound) return bound.Get();
    Object* found = track.path.empty() ? &GetObject() : GetObject().Find(track.path);
    if (found == nullptr && warned.insert(&track).second) {
        base::Log::Warning("Animator on \"{}\": no object at the track path \"{}\"", GetObject().Path(), track.path);
    }
    bound = found;
    return found;
}

void Animator::ApplyTrack(const AnimationTrack& track, float clipTime) {
    Object* o = Bind(track);
    if (o == nullptr) return;
    // Four numbers come back whatever the property; each case reads as many as Dimensions in the
    // controller code asks of a key.
    const auto v = track.Evaluate(clipTime);
    Transform& t = o->GetTransform();
    // This warning, the one in Bind and those in ApplyField share the track as their key, so a
    // track is reported once, whichever problem comes first.
    const auto missing = [&](const char* what) {
        if (warned.insert(&track).second) {
            base::Log::Warning("Animator on \"{}\": \"{}\" has no {}", GetObject().Path(), o->Path(), what);
        }
    };
    switch (track.property) {
        case TrackProperty::AnchoredPosition:
            if (RectTransform* r = o->Rect()) r->SetAnchoredPosition({v[0], v[1]});
            else missing("rectangle");
            break;
        case TrackProperty::LocalPosition: t.SetLocalPosition({v[0], v[1], v[2]}); break;
        case TrackProperty::Scale: t.SetLocalScale({v[0], v[1], v[2]}); break;
        case TrackProperty::RotationZ: {
            // The other two angles are read back and kept, since the track drives only z.
            base::Vec3 e = t.LocalEulerAngles();
            e.z = v[0];
            t.SetLocalEulerAngles(e);
            break;
        }
        case TrackProperty::Size:
            if (RectTransform* r = o->Rect()) r->SetSizeDelta({v[0], v[1]});
            else missing("rectangle");
            break;
        case TrackProperty::Active:
            // A value above 0.5 means active. SetActive is called only on a change, not in every
            // frame.
            if (o->ActiveSelf() != (v[0] > 0.5f)) o->SetActive(v[0] > 0.5f);
            break;
        case TrackProperty::Alpha:
            if (auto* a = o->GetComponent<IAnimatedAlpha>()) a->SetAnimatedAlpha(v[0]);
            else missing("component with an animated alpha");
            break;
        case TrackProperty::Color:
            if (auto* c = o->GetComponent<IAnimatedColor>()) c->SetAnimatedColor({v[0], v[1], v[2], v[3]});
            else missing("component with an animated colour");
            break;
        case TrackProperty::Field: ApplyField(*o, track, v[0]); break;
    }
}

// Writes a number into a field known only by name, through the same reader that loads fields from
// JSON, so the field's own type decides how the number is taken.
void Animator::ApplyField(Object& o, const AnimationTrack& track, float value) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        bool named = false;
        // Base types count as well, so a track may name a base class of the component.
        for (const TypeInfo* t = &c->Type(); t != nullptr && !named; t = t->base) named = t->name == track.component;
        if (!named) continue;
        const FieldInfo* field = c->Type().FindField(track.field);
        // The first component of that type decides: if it lacks the field, later ones are not
        // tried and the warning below follows.
        if (field == nullptr || !c->Type().castFromComponent) break;
        ReadContext context;
        std::vector<std::string> errors;
        context.errors = &errors;
        field->read(c->Type().castFromComponent(c.get()), base::Json(static_cast<double>(value)), context);
        if (!errors.empty() && warned.insert(&track).second) {
            base::Log::Warning("Animator on \"{}\": field {}.{}: {}", GetObject().Path(), track.component, track.field,
                               errors.front());
        }
        return;
    }
    if (warned.insert(&track).second) {
        base::Log::Warning("Animator on \"{}\": \"{}\" has no field {}.{}", GetObject().Path(), o.Path(),
                           track.component, track.field);
    }
}

void AnimatorSystem::OnAnimate() {
    // Enabling or disabling during the step changes the list, so the step walks a copy; the copy
    // keeps its room from frame to frame.
    const auto& items = List().items;
    stepping.assign(items.begin(), items.end());
    const auto& animators = stepping;
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    for (const auto& ref : animators) {
        Animator* a = ref.Get();
        // An earlier animator's action may have destroyed or disabled this one since the copy was
        // made. One that was enabled meanwhile is not in the copy and starts next frame.
        if (a == nullptr || !a->IsActiveAndEnabled()) continue;
        // Caught for each animator, so one that fails does not stop the rest of the frame's
        // animators.
        try {
            a->Advance(a->updateMode == AnimatorUpdateMode::Unscaled ? unscaled : scaled);
        } catch (const std::exception& e) {
            base::Log::Error("Animator on \"{}\": {}", a->GetObject().Path(), e.what());
        }
    }
}

}  // namespace engine
