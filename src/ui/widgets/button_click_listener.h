#pragma once

#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace Vexmoor::UI {

/// Base of every button that does something of its own when clicked: routes the UI button on the
/// same object to OnButtonClick.
class ButtonClickListener : public engine::Component {
public:
    bool AutoButtonClick = true;

    /// Subclasses with first-frame work of their own do it and then call this.
    void OnFirstFrame() override;
    virtual void OnButtonClick() {}

    static void Describe(engine::TypeBuilder<ButtonClickListener>& b);

protected:
    engine::Ref<engine::Button> button;
};

}  // namespace Vexmoor::UI
