#pragma once

#include "engine/ui/text.h"
#include "framework/audio/sound_service.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"

namespace Vexmoor::Bonus {
class HourlyBonusManager;
}

namespace Vexmoor::Words {

/// On a hint button: the number of boosters the player holds, or the coin price when none.
class BoosterCounter : public engine::Component {
public:
    CURRENCY Currency = CURRENCY::Hint;
    engine::Ref<engine::Object> CounterContainer;
    engine::Ref<engine::Object> BoosterPriceObject;
    engine::Ref<engine::TextGraphic> CounterText;

    void OnFirstFrame() override;
    void OnDestroyed() override;
    void UpdateField();

    static void Describe(engine::TypeBuilder<BoosterCounter>& b);

private:
    engine::Ref<Currency::ICurrencyManager> wallet;
};

/// Plays a sound as currency arrives: hints, suns and coins each have their own.
class SoundCurrencyReward : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SoundCurrencyReward>& b);

private:
    engine::Ref<Audio::ISoundService> soundManager;
};

/// Plays a sound when the player picks another skin.
class SoundThemeChanged : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SoundThemeChanged>& b);

private:
    engine::Ref<Audio::ISoundService> soundManager;
};

}  // namespace Vexmoor::Words

namespace Glyphweave {

/// Bursts coins into the coin counter from its own place when the hourly bonus is taken.
class HourlyBonusCoinsEffect : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnBonusTaken();

    static void Describe(engine::TypeBuilder<HourlyBonusCoinsEffect>& b);

private:
    engine::Ref<Vexmoor::Bonus::HourlyBonusManager> _hourlyBonusManager;
    engine::Ref<Vexmoor::Currency::ICurrencyManager> _currencyManager;
};

}  // namespace Glyphweave
