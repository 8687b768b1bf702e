/*
 * Mirrors the state of HourlyBonusManager in the scene and passes clicks back to it. OnCreated
 * caches the translated currency name, OnEnabled subscribes to the manager's events and draws the
 * current state, and OnDisabled drops the subscriptions. Timer and ready events both end in Show,
 * which derives the display from one remaining time, so no separate waiting flag is kept.
 */
#include "economy/bonus/hourly_bonus_take_button.h"

#include "economy/time_text.h"

namespace Vexmoor::Bonus {

// The two services are not injected; OnCreated and OnEnabled fetch them from ServiceLocator.
void HourlyBonusTakeButton::Describe(engine::TypeBuilder<HourlyBonusTakeButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("placement", &HourlyBonusTakeButton::placement);
    b.Field("TimerObject", &HourlyBonusTakeButton::TimerObject);
    b.Field("Timer", &HourlyBonusTakeButton::Timer);
    b.Field("CollectObject", &HourlyBonusTakeButton::CollectObject);
    b.Field("BonusValue", &HourlyBonusTakeButton::BonusValue);
    b.Field("BonusTaken", &HourlyBonusTakeButton::BonusTaken);
}

void HourlyBonusTakeButton::OnCreated() {
    _hourlyBonusManager = ServiceLocator::Get<HourlyBonusManager>();
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    if (_localisationManager && _hourlyBonusManager) {
        _bakedCurrencyLocalised = _localisationManager->GetTranslation(_hourlyBonusManager->GetBonusCurrencyID());
    }
}

void HourlyBonusTakeButton::OnEnabled() {
    _hourlyBonusManager = ServiceLocator::Get<HourlyBonusManager>();
    HourlyBonusManager* manager = _hourlyBonusManager.Get();
    if (manager == nullptr) return;
    manager->TimerUpdatedEvent.Subscribe(this, [this](base::TimeSpan span) { Show(span); });
    // An empty span is zero time left, which Show turns into the collect state.
    manager->BonusReadyEvent.Subscribe(this, [this] { Show({}); });
    manager->BonusTakenEvent.Subscribe(this, [this] { BonusTaken.Run(); });
    // Draws at once, so a button enabled between two events does not show an old state.
    Show(manager->GetTimer());
}

// Mirrors OnEnabled: an event subscribed there needs its counterpart here, or a disabled button
// keeps reacting.
void HourlyBonusTakeButton::OnDisabled() {
    HourlyBonusManager* manager = _hourlyBonusManager.Get();
    if (manager == nullptr) return;
    manager->TimerUpdatedEvent.Unsubscribe(GetLifetime());
    manager->BonusReadyEvent.Unsubscribe(GetLifetime());
    manager->BonusTakenEvent.Unsubscribe(GetLifetime());
}

void HourlyBonusTakeButton::OnFirstFrame() { UI::ButtonClickListener::OnFirstFrame(); }

void HourlyBonusTakeButton::OnButtonClick() {
    if (HourlyBonusManager* manager = _hourlyBonusManager.Get()) manager->TakeBonus(placement);
}

void HourlyBonusTakeButton::Show(base::TimeSpan span) {
    // Zero and negative spans both count as ready: 90 seconds shows the countdown, 0 the collect
    // object.
    const bool waiting = span > base::TimeSpan();
    if (engine::Object* timer = TimerObject.Get()) timer->SetActive(waiting);
    if (engine::Object* collect = CollectObject.Get()) collect->SetActive(!waiting);
    if (UI::UniversalText* text = Timer.Get(); text != nullptr && waiting) text->SetText(DayPartText(span));
    // The amount is read anew at each call; only the currency's name is cached.
    if (UI::UniversalText* value = BonusValue.Get(); value != nullptr && _hourlyBonusManager) {
        value->SetText(std::to_string(_hourlyBonusManager->GetBonusCurrencyValue()) + " " + _bakedCurrencyLocalised);
    }
}

}  // namespace Vexmoor::Bonus
