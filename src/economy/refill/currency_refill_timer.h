#pragma once

#include <string>

#include "economy/refill/currency_refill_service.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Currency {

/// Shows the countdown to one currency's next refill step, or a translated "full" text.
class CurrencyRefillTimer : public engine::Component {
public:
    CURRENCY _currency = CURRENCY::Hint;
    engine::Ref<engine::Object> _timerObject;
    engine::Ref<UI::UniversalText> _timerText;
    engine::Ref<UI::UniversalText> _bonusValue;
    std::string _fullCurrencyLocalizationKey = "Full";
    std::string _timerPrefixLocalizationKey;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Refresh();

    static void Describe(engine::TypeBuilder<CurrencyRefillTimer>& b);

private:
    engine::Ref<CurrencyRefillService> _refillService;
    engine::Ref<ICurrencyManager> _currencyManager;
    engine::Ref<ILocalisationManager> _localisationManager;
    bool baked = false;
    std::string bonusPrefix;  // the text before the amount
    std::string bonusSuffix;  // the text after it
    std::string fullText;
    std::string timerPrefix;
};

}  // namespace Vexmoor::Currency
