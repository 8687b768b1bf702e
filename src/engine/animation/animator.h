#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/application.h"
#include "engine/core/object.h"

namespace engine {

enum class AnimatorUpdateMode : std::uint8_t { Scaled, Unscaled };

template <>
struct EnumTraits<AnimatorUpdateMode> {
    static std::span<const EnumEntry<AnimatorUpdateMode>> Entries();
};

/// Where a layer is: its state, and how far into it.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // 1 at the end of the first pass; beyond 1 on later loops or after the end
    float length = 0;          // seconds of the state's clip
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Plays an animator controller on its object: keeps its parameters, runs each layer's state machine,
/// sets the clips' tracks on the object and its children, and calls the clips' events as actions on
/// the object's components. State and parameters are kept while the object is inactive.
class Animator : public Component {
public:
    /// The controller asset's address; read when the animator is created.
    std::string controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

    void SetController(std::shared_ptr<const AnimatorController> value);
    const AnimatorController* Controller() const { return asset.get(); }

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// Starts a state from a normalised time. With layer -1, every layer that has the state plays it.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const;
    void SetSpeed(float value) { speed = value; }

    /// Advances every layer by seconds of the animator's clock (before its own speed).
    void Advance(double seconds);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<Animator>& b);

private:
    struct LayerRun {
        int state = -1;
        double time = 0;  // seconds in the state
        double previousNormalized = 0;
        bool fresh = true;  // events at the state's start are still due
        std::uint64_t generation = 0;  // moves on at each change of state
    };

    void Reset();
    int Parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void CheckTransitions(std::size_t layerIndex);
    void Enter(std::size_t layerIndex, int state, double normalized);
    void ApplyPose(const AnimationClip& clip, float clipTime);
    void ApplyTrack(const AnimationTrack& track, float clipTime);
    void FireEvents(std::size_t layerIndex, const AnimationClip& clip, double from, double to, bool includeFrom,
                    bool loop);
    void ApplyField(Object& o, const AnimationTrack& track, float value);
    void CallAction(const AnimationEvent& event);
    Object* Bind(const AnimationTrack& track);

    std::shared_ptr<const AnimatorController> asset;
    std::vector<double> values;  // one per parameter
    std::vector<LayerRun> runs;
    std::unordered_map<const AnimationTrack*, Ref<Object>> bindings;
    std::set<const void*> warned;  // tracks and events already reported, so the log is not flooded
};

/// Steps every enabled animator at the animation stage of the frame.
class AnimatorSystem : public EngineSystem {
public:
    void OnAnimate() override;

private:
    std::vector<Ref<Animator>> stepping;
};

}  // namespace engine
