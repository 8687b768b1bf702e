/*
 * Small components that answer economy events with a refreshed label, a sound or a coin flight.
 * Each looks up its services on the first frame and keeps them in references, which are tested
 * again before use because a service may be absent. None of them changes a balance: they read the
 * wallet or the event and only show or play the result.
 */
#include "game/hud/hud_reactions.h"

#include <string>

#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/skins/skins_manager.h"
#include "framework/services/service_locator.h"
#include "game/hud/coin_controller.h"

namespace Vexmoor::Words {

void BoosterCounter::Describe(engine::TypeBuilder<BoosterCounter>& b) {
    b.Field("Currency", &BoosterCounter::Currency);
    b.Field("CounterContainer", &BoosterCounter::CounterContainer);
    b.Field("BoosterPriceObject", &BoosterCounter::BoosterPriceObject);
    b.Field("CounterText", &BoosterCounter::CounterText);
}

void BoosterCounter::OnFirstFrame() {
    wallet = ServiceLocator::Get<Currency::ICurrencyManager>();
    if (Currency::ICurrencyManager* manager = wallet.Get()) {
        manager->BalanceChanged.Subscribe(this, [this](std::optional<CURRENCY> currency, std::int32_t) {
            // A notice without a currency never equals the button's own, so it leaves the label
            // alone.
            if (currency == Currency) UpdateField();
        });
    }
    // Runs without a wallet too: the balance then counts as 0 and the price is shown.
    UpdateField();
}

void BoosterCounter::OnDestroyed() {
    if (Currency::ICurrencyManager* manager = wallet.Get()) manager->BalanceChanged.Unsubscribe(GetLifetime());
}

void BoosterCounter::UpdateField() {
    Currency::ICurrencyManager* manager = wallet.Get();
    const std::int32_t balance = manager != nullptr ? manager->GetCurrency(Currency) : 0;
    if (engine::TextGraphic* text = CounterText.Get()) text->SetText(std::to_string(balance));
    // Counter and price take turns: holding 3 shows the counter and hides the price, holding 0
    // does the reverse.
    if (engine::Object* counter = CounterContainer.Get()) counter->SetActive(balance > 0);
    if (engine::Object* price = BoosterPriceObject.Get()) price->SetActive(balance == 0);
}

void SoundCurrencyReward::Describe(engine::TypeBuilder<SoundCurrencyReward>&) {}

void SoundCurrencyReward::OnFirstFrame() {
    soundManager = ServiceLocator::Get<Audio::ISoundService>();
    auto* manager = ServiceLocator::Get<Currency::ICurrencyManager>();
    if (manager == nullptr) return;
    manager->BalanceIncreased.Subscribe(this, [this](std::optional<CURRENCY> currency, std::int32_t, std::int32_t) {
        Audio::ISoundService* sounds = soundManager.Get();
        // The currency is optional and must be tested before the switch reads it, as reading an
        // empty one is undefined behaviour.
        if (sounds == nullptr || !currency) return;
        switch (*currency) {
            case CURRENCY::Hint:
            case CURRENCY::HintMulty:
            case CURRENCY::HintTarget: sounds->Play("stuff_added"); break;
            case CURRENCY::Sun: sounds->Play("sun_coin_added"); break;
            case CURRENCY::Coins: sounds->Play("coins_added"); break;
            // Other currencies arrive in silence.
            default: break;
        }
    });
}

void SoundThemeChanged::Describe(engine::TypeBuilder<SoundThemeChanged>&) {}

void SoundThemeChanged::OnFirstFrame() {
    soundManager = ServiceLocator::Get<Audio::ISoundService>();
    // The event is reached through the class itself, so no skins manager has to be looked up
    // first.
    Skins::SkinsManager::SkinActivatedEvent().Subscribe(this, [this] {
        if (Audio::ISoundService* sounds = soundManager.Get()) sounds->Play("theme_pick");
    });
}

}  // namespace Vexmoor::Words

namespace Glyphweave {

void HourlyBonusCoinsEffect::Describe(engine::TypeBuilder<HourlyBonusCoinsEffect>&) {}

void HourlyBonusCoinsEffect::OnFirstFrame() {
    _hourlyBonusManager = Vexmoor::ServiceLocator::Get<Vexmoor::Bonus::HourlyBonusManager>();
    _currencyManager = Vexmoor::ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    if (auto* bonus = _hourlyBonusManager.Get()) bonus->BonusTakenEvent.Subscribe(this, [this] { OnBonusTaken(); });
}

void HourlyBonusCoinsEffect::OnDestroyed() {
    if (auto* bonus = _hourlyBonusManager.Get()) bonus->BonusTakenEvent.Unsubscribe(GetLifetime());
}

void HourlyBonusCoinsEffect::OnBonusTaken() {
    auto* bonus = _hourlyBonusManager.Get();
    auto* wallet = _currencyManager.Get();
    CoinController* coins = CoinController::Instance();
    if (bonus == nullptr || wallet == nullptr || coins == nullptr || RectT() == nullptr) return;
    const auto currency = Vexmoor::ConstantsConvert::StringToCurrency(bonus->GetBonusCurrencyID());
    // The wallet is taken to hold the bonus already, so the start is worked out backwards: a
    // balance of 150 after a bonus of 50 counts from 100 to 150. One source means one icon, and
    // the counter makes the whole step when it lands.
    const std::int32_t to = wallet->GetCurrency(currency);
    coins->AnimateCoins(to - bonus->GetBonusCurrencyValue(), to, {RectT()});
}

}  // namespace Glyphweave
