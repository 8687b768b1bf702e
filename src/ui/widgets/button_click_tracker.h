#pragma once

#include <string>

#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Analytics {

/// Reports clicks of the button on its object under an authored name. It joins a button to the
/// analytics contract only, so it stands on this floor, where every template with a button loads.
class ButtonClickTracker : public UI::ButtonClickListener {
public:
    std::string _buttonNameKey;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonClickTracker>& b);
};

}  // namespace Vexmoor::Analytics
