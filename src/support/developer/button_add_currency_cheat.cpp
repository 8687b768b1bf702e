/*
 * Fills a drop-down with the currency names when enabled and, on a click, adds the typed amount of
 * the selected one through the currency manager. The selected text is what links the two steps, so
 * the names listed must be ones that StringToCurrency can read back.
 */
#include "support/developer/button_add_currency_cheat.h"

#include <charconv>

#include "base/log.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Debuging {

void ButtonAddCurrencyCheat::Describe(engine::TypeBuilder<ButtonAddCurrencyCheat>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("_currencyDropdown", &ButtonAddCurrencyCheat::_currencyDropdown);
    b.Field("_currencyInputField", &ButtonAddCurrencyCheat::_currencyInputField);
}

void ButtonAddCurrencyCheat::OnEnabled() {
    engine::Dropdown* dropdown = _currencyDropdown.Get();
    // Options already present are kept, so enabling the object again does not list each currency
    // twice.
    if (dropdown == nullptr || !dropdown->options.empty()) return;
    for (const auto& entry : engine::EnumTraits<CURRENCY>::Entries()) {
        dropdown->options.push_back({std::string(entry.name)});
    }
    dropdown->SetValue(0, false);
}

void ButtonAddCurrencyCheat::OnButtonClick() {
    const engine::Dropdown* dropdown = _currencyDropdown.Get();
    const engine::InputField* field = _currencyInputField.Get();
    const std::optional<CURRENCY> currency =
        dropdown ? ConstantsConvert::StringToCurrency(dropdown->SelectedText()) : std::nullopt;
    const std::string text = field ? field->GetText() : std::string();
    std::int32_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text must parse: "12a" stops before its end and is refused, as are an empty field
    // and a number beyond 32 bits, while "-5" passes as a negative amount.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        base::Log::Warning("ButtonAddCurrencyCheat: \"{}\" is not a whole number", text);
        return;
    }
    if (auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>()) {
        wallet->AddCurrency(currency, amount, REASON::Cheat, "Cheat", PLACE::Project);
    }
}

}  // namespace Vexmoor::Debuging
