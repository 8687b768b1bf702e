#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "framework/audio/sound_service.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "game/kit/object_pool.h"
#include "game/kit/singleton.h"

namespace Glyphweave {

/// Flies icons from where a reward was won to a counter's icon, stepping the counter as each one
/// lands. The coin and the sun counters differ only in their currency and their bookkeeping.
class CurrencyFlight {
public:
    struct Setup {
        engine::RectTransform* animateTo = nullptr;
        engine::RectTransform* animationContainer = nullptr;
        engine::RectTransform* iconTemplate = nullptr;
        float animationDuration = 0.6F;
        float delay = 0.06F;
    };

    /// Makes the pool of flying icons under the container.
    void Initialize(const Setup& setup);
    /// Starts one flight per source; `land` runs with the counter's value as each one lands.
    void Fly(engine::Component& owner, std::int32_t from, std::int32_t to,
             const std::vector<engine::RectTransform*>& sources, std::function<void(std::int32_t)> land);

private:
    void FlyOne(engine::RectTransform& source, float delay);
    static void AnchorAtPivotOf(engine::RectTransform& icon, const engine::RectTransform& container);
    static engine::Routine Land(float wait, std::int32_t value, std::function<void(std::int32_t)> land);

    Setup setup;
    std::unique_ptr<Vexmoor::Words::ObjectPool> pool;
};

/// The coin counter of the top bar, and the coins that fly into it.
class CoinController : public Vexmoor::Words::SingletonComponent<CoinController> {
public:
    engine::Ref<engine::TextGraphic> coinsText;
    engine::Ref<engine::RectTransform> animateTo;
    engine::Ref<engine::RectTransform> animationContainer;
    engine::Ref<engine::RectTransform> coinTemplate;
    engine::Ref<engine::Object> container;
    float animationDuration = 0.6F;
    float delayBetweenCoins = 0.06F;

    void OnFirstFrame() override;
    void SetCoinsText(std::int32_t coins);
    void AnimateCoins(std::int32_t from, std::int32_t to, const std::vector<engine::RectTransform*>& sources);
    void Hide();
    void Show();

    static void Describe(engine::TypeBuilder<CoinController>& b);

private:
    engine::Ref<Vexmoor::Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Vexmoor::Audio::ISoundService> _soundManager;
    CurrencyFlight flight;
};

}  // namespace Glyphweave
