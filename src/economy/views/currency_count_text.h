#pragma once

#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Currency {

/// A text that always shows one currency's balance; it listens only while enabled.
class CurrencyCountText : public UI::UniversalText {
public:
    CURRENCY currency = CURRENCY::Coins;

    void OnEnabled() override;
    void OnDisabled() override;
    void Refresh();
    static void Describe(engine::TypeBuilder<CurrencyCountText>& b);

private:
    engine::Ref<ICurrencyManager> wallet;
};

}  // namespace Vexmoor::Currency
