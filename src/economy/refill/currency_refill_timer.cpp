/*
 * Draws one currency's refill state from CurrencyRefillService and holds no time of its own.
 * OnCreated resolves the services and caches the translated texts. While enabled, the component
 * redraws on the service's regular event and on changes of its own currency, and both paths end in
 * Refresh. Changing the language later leaves the cached texts as they are.
 */
#include "economy/refill/currency_refill_timer.h"

#include "economy/time_text.h"

namespace Vexmoor::Currency {

void CurrencyRefillTimer::Describe(engine::TypeBuilder<CurrencyRefillTimer>& b) {
    b.Field("_currency", &CurrencyRefillTimer::_currency);
    b.Field("_timerObject", &CurrencyRefillTimer::_timerObject);
    b.Field("_timerText", &CurrencyRefillTimer::_timerText);
    b.Field("_bonusValue", &CurrencyRefillTimer::_bonusValue);
    b.Field("_fullCurrencyLocalizationKey", &CurrencyRefillTimer::_fullCurrencyLocalizationKey);
    b.Field("_timerPrefixLocalizationKey", &CurrencyRefillTimer::_timerPrefixLocalizationKey);
    b.Inject("_refillService", &CurrencyRefillTimer::_refillService);
    b.Inject("_currencyManager", &CurrencyRefillTimer::_currencyManager);
    b.Inject("_localisationManager", &CurrencyRefillTimer::_localisationManager);
}

void CurrencyRefillTimer::OnCreated() {
    // Fills the references declared with Inject in Describe, so it has to come before their first
    // use.
    ServiceLocator::ResolveServicesInComponent(*this);
    ILocalisationManager* texts = _localisationManager.Get();
    if (texts == nullptr) return;
    // Tells Refresh that the texts around the amount are ready; it stays false when there is no
    // localisation service.
    baked = true;
    if (_currencyManager) bonusPrefix = _currencyManager->GetCurrencyBonusPrefix(_currency).value_or("");
    bonusSuffix = " " + texts->GetTranslation(ToString(_currency));
    // An empty key is not looked up and leaves its text empty.
    if (!_fullCurrencyLocalizationKey.empty()) fullText = texts->GetTranslation(_fullCurrencyLocalizationKey);
    if (!_timerPrefixLocalizationKey.empty()) timerPrefix = texts->GetTranslation(_timerPrefixLocalizationKey);
}

void CurrencyRefillTimer::OnEnabled() {
    if (_refillService) _refillService->TimerUpdatedEvent.Subscribe(this, [this] { Refresh(); });
    if (_currencyManager) {
        _currencyManager->BalanceChanged.Subscribe(this, [this](auto currency, std::int32_t) {
            // The event reports other currencies too, and those do not concern this display.
            if (currency == _currency) Refresh();
        });
    }
    // Shows the present state at once; the next service event may be up to a second away.
    Refresh();
}

void CurrencyRefillTimer::OnDisabled() {
    if (_refillService) _refillService->TimerUpdatedEvent.Unsubscribe(GetLifetime());
    if (_currencyManager) _currencyManager->BalanceChanged.Unsubscribe(GetLifetime());
}

void CurrencyRefillTimer::Refresh() {
    CurrencyRefillService* refill = _refillService.Get();
    if (refill == nullptr) return;
    const base::TimeSpan span = refill->GetTimerForRefill(_currency);
    // Both tests are needed: a full balance keeps its recorded time, so the span can still be
    // positive with nothing left to refill. At 10 of 10 with 18 minutes on the clock the full text
    // is shown.
    const bool running = span > base::TimeSpan() && refill->CanBeRefilled(_currency);
    if (engine::Object* timer = _timerObject.Get()) timer->SetActive(running);
    if (UI::UniversalText* text = _timerText.Get()) text->SetText(running ? timerPrefix + " " + DayPartText(span) : fullText);
    // Without translations the amount stands alone rather than beside an untranslated key.
    if (UI::UniversalText* bonus = _bonusValue.Get()) {
        const std::string amount = std::to_string(refill->GetValueForRefill(_currency));
        bonus->SetText(baked ? bonusPrefix + amount + bonusSuffix : amount);
    }
}

}  // namespace Vexmoor::Currency
