#include "economy/views/currency_count_text.h"

namespace Vexmoor::Currency {

void CurrencyCountText::Describe(engine::TypeBuilder<CurrencyCountText>& b) {
    b.Base<UI::UniversalText>();
    b.Field("currency", &CurrencyCountText::currency);
}

void CurrencyCountText::OnEnabled() {
    wallet = ServiceLocator::Get<ICurrencyManager>();
    if (ICurrencyManager* found = wallet.Get()) {
        found->BalanceChanged.Subscribe(GetLifetime(), [this](std::optional<CURRENCY> changed, std::int32_t) {
            // The balance is read again: the event's value may be stale by the time it arrives.
            if (changed == currency) Refresh();
        });
    }
    Refresh();
}

void CurrencyCountText::OnDisabled() {
    if (ICurrencyManager* found = wallet.Get()) found->BalanceChanged.Unsubscribe(GetLifetime());
}

void CurrencyCountText::Refresh() {
    if (ICurrencyManager* found = wallet.Get()) SetText(std::to_string(found->GetCurrency(currency)));
}

}  // namespace Vexmoor::Currency
