#pragma once

#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::GDPR {

/// The settings button that erases the player's data: it asks for confirmation first, and only
/// the confirmation's accept button goes on.
class GDPRForgetMeButton : public UI::ButtonClickListener {
public:
    void OnButtonClick() override;
    virtual void AcceptClicked();

    static void Describe(engine::TypeBuilder<GDPRForgetMeButton>& b);
};

}  // namespace Vexmoor::GDPR
