#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Debuging {

/// Adds the amount typed in its field of the currency chosen in its drop-down to the wallet.
class ButtonAddCurrencyCheat : public UI::ButtonClickListener {
public:
    void OnEnabled() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonAddCurrencyCheat>& b);

private:
    engine::Ref<engine::Dropdown> _currencyDropdown;
    engine::Ref<engine::InputField> _currencyInputField;
};

}  // namespace Vexmoor::Debuging
