/*
 * Reads animator controllers from JSON, checks them and resolves the names in them, so that
 * animators can work with indices. Find asks the asset system for an address; Parse reads the text
 * into the described fields and then has Compile sort keys and events, fill in lengths and turn
 * names into positions. Errors gather in the read context, and a controller with any of them is
 * not returned. The result is const: what changes during play is kept in each animator.
 */
#include "engine/animation/animator_controller.h"

#include "engine/assets/assets.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "engine/core/application.h"

namespace engine {

std::span<const EnumEntry<AnimatorParameterType>> EnumTraits<AnimatorParameterType>::Entries() {
    // The size is written by hand: raise it with each new entry, as one set too high leaves an
    // empty entry at the end.
    static constexpr std::array<EnumEntry<AnimatorParameterType>, 4> e{{{"Bool", AnimatorParameterType::Bool},
                                                                       {"Int", AnimatorParameterType::Int},
                                                                       {"Float", AnimatorParameterType::Float},
                                                                       {"Trigger", AnimatorParameterType::Trigger}}};
    return e;
}
std::span<const EnumEntry<TrackProperty>> EnumTraits<TrackProperty>::Entries() {
    static constexpr std::array<EnumEntry<TrackProperty>, 9> e{{
        {"AnchoredPosition", TrackProperty::AnchoredPosition}, {"LocalPosition", TrackProperty::LocalPosition},
        {"Scale", TrackProperty::Scale}, {"RotationZ", TrackProperty::RotationZ}, {"Size", TrackProperty::Size},
        {"Active", TrackProperty::Active}, {"Alpha", TrackProperty::Alpha}, {"Color", TrackProperty::Color},
        {"Field", TrackProperty::Field}}};
    return e;
}
std::span<const EnumEntry<Interpolation>> EnumTraits<Interpolation>::Entries() {
    static constexpr std::array<EnumEntry<Interpolation>, 3> e{
        {{"Linear", Interpolation::Linear}, {"Constant", Interpolation::Constant}, {"Smooth", Interpolation::Smooth}}};
    return e;
}
std::span<const EnumEntry<ConditionMode>> EnumTraits<ConditionMode>::Entries() {
    static constexpr std::array<EnumEntry<ConditionMode>, 6> e{{{"If", ConditionMode::If},
                                                               {"IfNot", ConditionMode::IfNot},
                                                               {"Greater", ConditionMode::Greater},
                                                               {"Less", ConditionMode::Less},
                                                               {"Equals", ConditionMode::Equals},
                                                               {"NotEqual", ConditionMode::NotEqual}}};
    return e;
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& b) {
    b.Field("name", &AnimatorParameter::name);
    b.Field("type", &AnimatorParameter::type);
    // The key differs from the member's name, because default is a C++ keyword.
    b.Field("default", &AnimatorParameter::defaultValue);
}
void TrackKey::Describe(TypeBuilder<TrackKey>& b) {
    b.Field("time", &TrackKey::time);
    // Read as raw JSON, since how many numbers belong here depends on the track's property;
    // Compile turns it into values.
    b.Field("value", &TrackKey::value);
}
void AnimationTrack::Describe(TypeBuilder<AnimationTrack>& b) {
    b.Field("path", &AnimationTrack::path);
    b.Field("property", &AnimationTrack::property);
    b.Field("component", &AnimationTrack::component);
    b.Field("field", &AnimationTrack::field);
    b.Field("interpolation", &AnimationTrack::interpolation);
    b.Field("keys", &AnimationTrack::keys);
}
void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& b) {
    b.Field("time", &AnimationEvent::time);
    b.Field("action", &AnimationEvent::action);
    b.Field("argument", &AnimationEvent::argument);
}
void AnimationClip::Describe(TypeBuilder<AnimationClip>& b) {
    b.Field("name", &AnimationClip::name);
    b.Field("length", &AnimationClip::length);
    b.Field("tracks", &AnimationClip::tracks);
    b.Field("events", &AnimationClip::events);
}
// The parameter's index is not described, so it does not come from the file; Compile sets it from
// the name.
void TransitionCondition::Describe(TypeBuilder<TransitionCondition>& b) {
    b.Field("parameter", &TransitionCondition::parameter);
    b.Field("mode", &TransitionCondition::mode);
    b.Field("threshold", &TransitionCondition::threshold);
}
void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& b) {
    b.Field("from", &AnimatorTransition::from);
    b.Field("to", &AnimatorTransition::to);
    b.Field("conditions", &AnimatorTransition::conditions);
    b.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    b.Field("exitTime", &AnimatorTransition::exitTime);
    b.Field("duration", &AnimatorTransition::duration);
    b.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}
void AnimatorState::Describe(TypeBuilder<AnimatorState>& b) {
    b.Field("name", &AnimatorState::name);
    b.Field("clip", &AnimatorState::clip);
    b.Field("speed", &AnimatorState::speed);
    b.Field("loop", &AnimatorState::loop);
}
void AnimatorLayer::Describe(TypeBuilder<AnimatorLayer>& b) {
    b.Field("name", &AnimatorLayer::name);
    b.Field("defaultState", &AnimatorLayer::defaultState);
    b.Field("states", &AnimatorLayer::states);
    b.Field("transitions", &AnimatorLayer::transitions);
}
void AnimatorController::Describe(TypeBuilder<AnimatorController>& b) {
    b.Field("parameters", &AnimatorController::parameters);
    b.Field("clips", &AnimatorController::clips);
    b.Field("layers", &AnimatorController::layers);
}

namespace {

// How many numbers a key of the property holds. ApplyTrack reads that many, so a new property with
// more than one needs a case here.
int Dimensions(TrackProperty property) {
    switch (property) {
        case TrackProperty::AnchoredPosition:
        case TrackProperty::Size: return 2;
        case TrackProperty::LocalPosition:
        case TrackProperty::Scale: return 3;
        case TrackProperty::Color: return 4;
        default: return 1;
    }
}

/// Controllers known by address, and how to load one that is not.
}  // namespace

// Gives the track's value at a time; before the first key and after the last, the nearest key's
// value holds. The keys must be in order of time, which Compile sees to.
std::array<float, 4> AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().values;
    if (time >= keys.back().time) return keys.back().values;
    // The first key later than the time. The two checks above rule out both ends, so the key
    // before it exists too. With keys at 0, 1, 1 and 2, time 1 lands on the second of the equal
    // keys, which makes a sudden jump possible.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const TrackKey& k) { return t < k.time; });
    const TrackKey& a = *(next - 1);
    const TrackKey& b = *next;
    if (interpolation == Interpolation::Constant) return a.values;
    float s = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    // Eases in and out: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they are.
    if (interpolation == Interpolation::Smooth) s = s * s * (3 - 2 * s);
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * s;
    return out;
}

// Of several states with one name, the first is found.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float AnimatorController::ClipLength(int clipIndex) const {
    // A state without a clip has index -1 and so length 0, which the animator tests before it
    // divides.
    if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size())) return 0;
    return clips[static_cast<std::size_t>(clipIndex)].length;
}

// Prepares a controller that has just been read; the animator's look-ups rely on the order and the
// indices set here. It goes on after an error, so one load reports as many as it can, and the
// result covers only the errors added by this call.
bool AnimatorController::Compile(ReadContext& c) {
    const int before = c.errorCount;
    for (auto& clip : clips) {
        // Names the clip for the messages that follow; the pop at the end of the loop must match
        // it.
        c.place.push_back("clip " + clip.name);
        float last = 0;
        for (auto& track : clip.tracks) {
            const int n = Dimensions(track.property);
            if (track.property == TrackProperty::Field && (track.component.empty() || track.field.empty())) {
                c.Error("a Field track names a component and a field");
            }
            // Stable, so keys at the same time keep their order in the file, which decides the
            // value after a jump.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
            for (auto& key : track.keys) {
                last = std::max(last, key.time);
                // A single number may stand bare or in a list of one. Other properties need a list
                // of exactly their size, so a Color with three numbers is an error.
                if (n == 1 && key.value.IsNumber()) {
                    key.values[0] = key.value.AsFloat();
                } else if (key.value.IsArray() && static_cast<int>(key.value.Size()) == n) {
                    for (int i = 0; i < n; ++i) key.values[static_cast<std::size_t>(i)] = key.value.At(static_cast<std::size_t>(i)).AsFloat();
                } else {
                    c.Error(fmt::format("track \"{}\" {}: a key's value has {} numbers", track.path,
                                        EnumName(track.property), n));
                }
            }
        }
        // FireEvents walks the events in this order, so those at the same time are called as the
        // file lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        for (const auto& e : clip.events) last = std::max(last, e.time);
        // A negative length asks for the time of the last key or event: keys up to 1.2 and an
        // event at 1.5 give 1.5. A length of 0 is kept as it is.
        if (clip.length < 0) clip.length = last;
        c.place.pop_back();
    }
    const auto findClip = [this](std::string_view name) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    for (auto& layer : layers) {
        c.place.push_back("layer " + layer.name);
        for (auto& state : layer.states) {
            // A state may go without a clip; only a clip name that is not found is an error.
            state.clipIndex = state.clip.empty() ? -1 : findClip(state.clip);
            if (!state.clip.empty() && state.clipIndex < 0) c.Error("state " + state.name + ": no clip " + state.clip);
        }
        // Without a name the first state is the default. A layer with no states passes this too,
        // and Advance skips it.
        layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (layer.defaultIndex < 0) c.Error("no default state " + layer.defaultState);
        for (auto& t : layer.transitions) {
            // Both "Any" and an unknown name give -1, so the error test below has to look at the
            // name. This index must be set before the partition that follows the loop, which sorts
            // by it.
            t.fromIndex = t.from == "Any" ? -1 : layer.FindState(t.from);
            t.toIndex = layer.FindState(t.to);
            if (t.from != "Any" && t.fromIndex < 0) c.Error("a transition from the unknown state " + t.from);
            // Enter uses this index unchecked, so a controller with a missing target must not get
            // through.
            if (t.toIndex < 0) c.Error("a transition to the unknown state " + t.to);
            for (auto& condition : t.conditions) {
                condition.parameterIndex = FindParameter(condition.parameter);
                if (condition.parameterIndex < 0) c.Error("a condition on the unknown parameter " + condition.parameter);
            }
        }
        // Transitions from any state are tried before a state's own.
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.fromIndex < 0; });
        c.place.pop_back();
    }
    // Comparing with the count at the start leaves out errors that were there before.
    return c.errorCount == before;
}

// Returns null for broken JSON, for a root that is not an object, for fields that cannot be read
// and for names that do not resolve. The reasons go to the context, which is given the caller's
// list.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, std::string_view name,
                                                                    std::vector<std::string>* errors) {
    ReadContext context;
    context.file = std::string(name);
    context.errors = errors;
    base::Json::ParseError parseError;
    const auto tree = base::Json::Parse(json, &parseError);
    if (!tree || !tree->IsObject()) {
        // Only a failed parse has a line to name; a root of the wrong kind parsed well.
        context.Error(tree ? "expected an object" : fmt::format("line {}: {}", parseError.line, parseError.message));
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    ReadFields(TypeOf<AnimatorController>(), controller.get(), *tree, context);
    // Compile runs only on a controller that was read without errors, so it does not report what
    // follows from a field that failed.
    if (context.HasErrors() || !controller->Compile(context)) return nullptr;
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(std::string_view address) {
    Assets* assets = Application::Current().FindSystem<Assets>();
    // Without an asset system the result is null, which Animator::SetController accepts as having
    // no controller.
    return assets ? assets->Load<AnimatorController>(address) : nullptr;
}

}  // namespace engine
