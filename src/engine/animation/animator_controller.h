#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/describe.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Int, Float, Trigger };
/// What a track of a clip sets on the object at its path.
enum class TrackProperty : std::uint8_t {
    AnchoredPosition,  // 2 values
    LocalPosition,     // 3
    Scale,             // 3
    RotationZ,         // 1, degrees
    Size,              // 2, the rectangle's size delta
    Active,            // 1: above 0.5 is active
    Alpha,             // 1, through IAnimatedAlpha
    Color,             // 4, through IAnimatedColor
    Field,             // 1: a float field of a component, by the names in the track
};
enum class Interpolation : std::uint8_t { Linear, Constant, Smooth };
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

template <> struct EnumTraits<AnimatorParameterType> { static std::span<const EnumEntry<AnimatorParameterType>> Entries(); };
template <> struct EnumTraits<TrackProperty> { static std::span<const EnumEntry<TrackProperty>> Entries(); };
template <> struct EnumTraits<Interpolation> { static std::span<const EnumEntry<Interpolation>> Entries(); };
template <> struct EnumTraits<ConditionMode> { static std::span<const EnumEntry<ConditionMode>> Entries(); };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    double defaultValue = 0;  // a bool or a trigger is set when not 0
    static void Describe(TypeBuilder<AnimatorParameter>& b);
};

struct TrackKey {
    float time = 0;
    base::Json value;  // a number, or a list as long as the property has values
    std::array<float, 4> values{};
    static void Describe(TypeBuilder<TrackKey>& b);
};

struct AnimationTrack {
    std::string path;  // a child path from the animator's object; "" is the object itself
    TrackProperty property = TrackProperty::LocalPosition;
    std::string component;  // Field tracks: the component type's name
    std::string field;      // Field tracks: the field's name
    Interpolation interpolation = Interpolation::Linear;
    std::vector<TrackKey> keys;  // in time order

    /// The value at a time, in as many floats as the property has.
    std::array<float, 4> Evaluate(float time) const;
    static void Describe(TypeBuilder<AnimationTrack>& b);
};

/// At a time of a clip, a registered action by name on the components of the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string action;
    base::Json argument;
    static void Describe(TypeBuilder<AnimationEvent>& b);
};

struct AnimationClip {
    std::string name;
    float length = -1;  // seconds; below 0: the time of the last key or event
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
    static void Describe(TypeBuilder<AnimationClip>& b);
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    double threshold = 0;
    int parameterIndex = -1;
    static void Describe(TypeBuilder<TransitionCondition>& b);
};

/// From a state (or "Any") to another, when every condition holds and the exit time, if any, has come.
/// The switch is immediate: `duration` is kept for authors and read by nothing.
struct AnimatorTransition {
    std::string from;  // a state's name, or "Any"
    std::string to;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the state being left
    float duration = 0;
    bool canTransitionToSelf = false;  // for "Any" transitions
    int fromIndex = -1;  // -1: any state
    int toIndex = -1;
    static void Describe(TypeBuilder<AnimatorTransition>& b);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip's name; "" plays nothing
    float speed = 1;
    bool loop = false;
    int clipIndex = -1;
    static void Describe(TypeBuilder<AnimatorState>& b);
};

struct AnimatorLayer {
    std::string name = "Base";
    std::string defaultState;  // "" is the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in priority order; "Any" ones are tried first
    int defaultIndex = 0;
    int FindState(std::string_view stateName) const;
    static void Describe(TypeBuilder<AnimatorLayer>& b);
};

/// A state machine of clips driven by parameters, shared by every animator that names it.
/// Read from a JSON asset whose fields are these records' names.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view name) const;
    float ClipLength(int clipIndex) const;

    /// Null when the text is not valid; each error names the place.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string_view name,
                                                           std::vector<std::string>* errors = nullptr);
    /// The controller at an asset address; null (with an error) when there is none.
    static std::shared_ptr<const AnimatorController> Find(std::string_view address);

    static void Describe(TypeBuilder<AnimatorController>& b);

private:
    /// Resolves names to indices and checks the keys; false on any error.
    bool Compile(ReadContext& context);
};

}  // namespace engine
