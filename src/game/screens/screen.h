#pragma once

#include <cstdint>
#include <string>

#include "engine/records/describe.h"
#include "engine/tween/curve.h"
#include "game/kit/ui_animation.h"
#include "game/kit/ui_component_base.h"

namespace Vexmoor::Words {

/// One full-screen view of the word game, shown and hidden by the screen manager. Screens stay
/// active objects: hidden means transparent and deaf to the pointer through their canvas group.
class Screen : public UIComponentBase {
public:
    /// How a screen enters or leaves.
    struct TransitionInfo {
        enum class Type : std::uint8_t { Fade = 0, Swipe = 1 };

        bool animate = false;
        Type animationType = Type::Fade;
        float animationDuration = 0;  // seconds
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
        engine::Curve animationCurve;  // with the Custom style
        /// Raised at every transition of this kind; the scene wires what it does.
        engine::ActionList onTransition;

        static void Describe(engine::TypeBuilder<TransitionInfo>& b);
    };

    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }

    /// Called once by the manager before the first hide.
    virtual void Initialize() {}
    /// `back` reverses the swipe; `immediate` makes the transition take no time.
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

    void SetVisible(bool visible);

    static void Describe(engine::TypeBuilder<Screen>& b);

private:
    void Transition(TransitionInfo& transition, bool show, bool back, bool immediate);
    void Animate(UIAnimation& animation, const TransitionInfo& transition, bool show);
};

}  // namespace Vexmoor::Words

template <>
struct engine::EnumTraits<Vexmoor::Words::Screen::TransitionInfo::Type> {
    static std::span<const engine::EnumEntry<Vexmoor::Words::Screen::TransitionInfo::Type>> Entries();
};
