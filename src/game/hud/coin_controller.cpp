/*
 * Flies icons from the places where coins were won to the coin counter and steps its number as
 * they land. CoinController hands its references to a CurrencyFlight on the first frame; Fly then
 * starts, for each source, a pooled icon's moves and a separate timed routine that reports the
 * next number. The two agree only because both use the same duration and delay. Wallet changes
 * also write the counter directly.
 */
#include "game/hud/coin_controller.h"

#include <string>

#include "framework/services/service_locator.h"
#include "game/kit/ui_animation.h"
#include "game/kit/utilities.h"

namespace Glyphweave {

using Vexmoor::CURRENCY;
using Vexmoor::Words::UIAnimation;

// ---- flights --------------------------------------------------------------------------------

void CurrencyFlight::Initialize(const Setup& given) {
    // The settings are copied, so later changes to the owner's fields don't reach the flight.
    // Without a template or container there is no pool: FlyOne then does nothing, while Fly still
    // steps the counter.
    setup = given;
    if (setup.iconTemplate == nullptr || setup.animationContainer == nullptr) return;
    pool = std::make_unique<Vexmoor::Words::ObjectPool>(&setup.iconTemplate->GetObject(), 1,
                                                       &setup.animationContainer->GetObject());
}

// A null source gets no icon but keeps its turn, so the counter still arrives at the final value.
// With an empty list the loop never runs: nothing is divided by zero and `land` is never called.
void CurrencyFlight::Fly(engine::Component& owner, std::int32_t from, std::int32_t to,
                         const std::vector<engine::RectTransform*>& sources,
                         std::function<void(std::int32_t)> land) {
    const auto n = static_cast<std::int32_t>(sources.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const float delay = setup.delay * static_cast<float>(i);
        if (sources[static_cast<std::size_t>(i)] != nullptr) FlyOne(*sources[static_cast<std::size_t>(i)], delay);
        // Each value is worked out from the whole difference, so rounding doesn't add up: 100 to
        // 110 over four sources gives 102, 105, 107 and 110. With a duration of 0.6 and a delay of
        // 0.06 they land at 0.6, 0.66, 0.72 and 0.78 seconds.
        const float step = static_cast<float>(to - from) * static_cast<float>(i + 1) / static_cast<float>(n);
        const auto value = static_cast<std::int32_t>(static_cast<float>(from) + step);
        owner.StartRoutine(Land(setup.animationDuration + delay, value, land));
    }
}

// The target point is measured from the container's pivot, so the icon's anchored position must be
// too: a source anchored at its parent's edge would otherwise land the icon that far off the counter.
void CurrencyFlight::AnchorAtPivotOf(engine::RectTransform& icon, const engine::RectTransform& container) {
    // Place and size are read before the anchors change. Once both anchors are one point, the size
    // delta is the full size, so a stretched icon keeps its measure.
    const base::Vec2 place = icon.Position();
    const base::Vec2 size = icon.Rect().Size();
    icon.SetAnchors(container.Pivot(), container.Pivot());
    icon.SetSizeDelta(size);
    icon.SetPosition(place);
}

void CurrencyFlight::FlyOne(engine::RectTransform& source, float delay) {
    if (!pool || setup.animateTo == nullptr || setup.animationContainer == nullptr) return;
    // The icon starts under the source's own parent because anchors and anchored position count
    // from the parent. The copied values put it over the source; only then does it move to the
    // container.
    engine::Object* icon = pool->GetObject(source.GetObject().Parent());
    if (icon == nullptr || icon->Rect() == nullptr) return;
    // A reused icon may still carry moves from an earlier flight, which would compete with the new
    // ones.
    UIAnimation::DestroyAllAnimations(*icon);
    engine::RectTransform& rect = *icon->Rect();
    rect.SetAnchors(source.AnchorMin(), source.AnchorMax());
    rect.SetPivot(source.Pivot());
    rect.SetSizeDelta(source.SizeDelta());
    rect.SetLocalScale(source.LocalScale());
    rect.SetAnchoredPosition(source.AnchoredPosition());
    icon->SetParent(&setup.animationContainer->GetObject(), true);
    AnchorAtPivotOf(rect, *setup.animationContainer);
    const base::Vec2 target = Vexmoor::Words::Utilities::SwitchToRectTransform(*setup.animateTo, *setup.animationContainer);
    const base::Vec2 size = setup.animateTo->Rect().Size();
    const float duration = setup.animationDuration;
    UIAnimation* moves[] = {UIAnimation::PositionX(rect, target.x, duration), UIAnimation::PositionY(rect, target.y, duration),
                            UIAnimation::ScaleX(rect, 1, duration),          UIAnimation::ScaleY(rect, 1, duration),
                            UIAnimation::Width(rect, size.x, duration),      UIAnimation::Height(rect, size.y, duration)};
    for (UIAnimation* move : moves) {
        move->style = UIAnimation::Style::EaseOut;
        move->startDelay = delay;
        move->startOnFirstFrame = true;
    }
    // The last move to finish takes the icon home.
    moves[0]->OnAnimationFinished().Subscribe(&rect, [](engine::Object* landed) {
        Vexmoor::Words::ObjectPool::ReturnObjectToPool(landed);
    });
    for (UIAnimation* move : moves) move->Play();
}

// Parameters are taken by value because the routine outlives the Fly call that started it; the
// coroutine keeps its own copies over the wait.
engine::Routine CurrencyFlight::Land(float wait, std::int32_t value, std::function<void(std::int32_t)> land) {
    auto pause = engine::WaitSeconds{wait};
    co_await pause;
    land(value);
}

// ---- the coin counter -----------------------------------------------------------------------

void CoinController::Describe(engine::TypeBuilder<CoinController>& b) {
    b.Field("coinsText", &CoinController::coinsText);
    b.Field("animateTo", &CoinController::animateTo);
    b.Field("animationContainer", &CoinController::animationContainer);
    b.Field("coinTemplate", &CoinController::coinTemplate);
    b.Field("container", &CoinController::container);
    b.Field("animationDuration", &CoinController::animationDuration);
    b.Field("delayBetweenCoins", &CoinController::delayBetweenCoins);
    b.Inject("ICurrencyManager", &CoinController::_currencyManager);
    b.Inject("ISoundService", &CoinController::_soundManager);
    b.Action<&CoinController::Hide>("Hide");
    b.Action<&CoinController::Show>("Show");
}

void CoinController::OnFirstFrame() {
    // Must come first: the wallet used below is an injected field.
    Vexmoor::ServiceLocator::ResolveServicesInComponent(*this);
    flight.Initialize({animateTo.Get(), animationContainer.Get(), coinTemplate.Get(), animationDuration, delayBetweenCoins});
    auto* wallet = _currencyManager.Get();
    if (wallet == nullptr) return;
    wallet->BalanceChanged.Subscribe(this, [this](std::optional<CURRENCY> currency, std::int32_t balance) {
        if (currency == CURRENCY::Coins) SetCoinsText(balance);
    });
    SetCoinsText(wallet->GetCurrency(CURRENCY::Coins));
}

void CoinController::SetCoinsText(std::int32_t coins) {
    if (engine::TextGraphic* text = coinsText.Get()) text->SetText(std::to_string(coins));
}

void CoinController::AnimateCoins(std::int32_t from, std::int32_t to, const std::vector<engine::RectTransform*>& sources) {
    if (auto* sounds = _soundManager.Get()) sounds->Play("coins-awarded");
    flight.Fly(*this, from, to, sources, [this, to](std::int32_t value) {
        // The last coin brings the counter to the balance: coins paid while it flew, such as a level's
        // reward after its last word, must not be undone by it.
        auto* wallet = _currencyManager.Get();
        // If the flight goes from 100 to 110 and the wallet holds 160 by the last landing, that
        // coin shows 160. Without a wallet it shows 110.
        SetCoinsText(value == to && wallet != nullptr ? wallet->GetCurrency(CURRENCY::Coins) : value);
    });
}

void CoinController::Hide() {
    if (engine::Object* shown = container.Get()) shown->SetActive(false);
}

void CoinController::Show() {
    if (engine::Object* shown = container.Get()) shown->SetActive(true);
}

}  // namespace Glyphweave
