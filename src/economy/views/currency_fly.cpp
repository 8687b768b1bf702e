/*
 * Sends currency icons flying, in coroutines that the Fly methods start and leave running. For
 * each icon a flyer is made from the template, an icon is loaded into it, and after the load a
 * tween carries it off and destroys it on landing. The stream ends there, while the reward burst
 * goes on to refill the sum panel and runs its events at the start, after the last launch and at
 * the end. Overlapping bursts share that one panel and its icon holder, so the last to finish sets
 * the text.
 */
#include "economy/views/currency_fly.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace Vexmoor::Currency {
namespace {

// Drops z, so starts and targets count by x and y alone.
base::Vec2 Flat(base::Vec3 v) { return {v.x, v.y}; }

// Puts the icon at its parent's origin. An icon without a rect falls back to the local position
// even when the anchored form is asked for.
void PlaceIcon(engine::Object& icon, bool anchored) {
    if (anchored && icon.Rect() != nullptr) icon.Rect()->SetAnchoredPosition({});
    else icon.GetTransform().SetLocalPosition({});
}

}  // namespace

void CurrencyFly::Describe(engine::TypeBuilder<CurrencyFly>& b) {
    b.Inject("_currencyManager", &CurrencyFly::_currencyManager);
    b.Field("_currencyFlyTemplate", &CurrencyFly::_currencyFlyTemplate);
    b.Field("_currencyFlyContainer", &CurrencyFly::_currencyFlyContainer);
    b.Field("_rewardSum", &CurrencyFly::_rewardSum);
    b.Field("_rewardSumIconContainer", &CurrencyFly::_rewardSumIconContainer);
    b.Field("_rewardSumCountText", &CurrencyFly::_rewardSumCountText);
    b.Field("_rewardFlyEndPoint", &CurrencyFly::_rewardFlyEndPoint);
    b.Field("_rewardFlyStartEvent", &CurrencyFly::_rewardFlyStartEvent);
    b.Field("_rewardFlyAwayEvent", &CurrencyFly::_rewardFlyAwayEvent);
    b.Field("_rewardFlyEndEvent", &CurrencyFly::_rewardFlyEndEvent);
}

void CurrencyFly::OnFirstFrame() {
    ServiceLocator::ResolveServicesInComponent(*this);
    // Hidden until a burst ends. The class hides the panel nowhere else, so after the first burst
    // it stays up unless other code turns it off.
    if (engine::Object* sum = _rewardSum.Get()) sum->SetActive(false);
}

std::string CurrencyFly::SmallIconAddress(std::optional<CURRENCY> currency) {
    // Tries again when injection has left the wallet unset, so a call made before the first frame
    // can still find it.
    if (!_currencyManager) _currencyManager = ServiceLocator::Get<ICurrencyManager>(true);
    return _currencyManager ? _currencyManager->GetCurrencyIconAddress(currency, false) : "";
}

void CurrencyFly::FlyCurrency(CURRENCY currencyType, std::int32_t count, base::Vec3 start, base::Vec3 target,
                              float flyTime) {
    StartRoutine(FlyCurrencyRoutine(SmallIconAddress(currencyType), count, start, target, flyTime));
}

void CurrencyFly::FlyCurrency(const std::string& currencyType, std::int32_t count, base::Vec3 start, base::Vec3 target,
                              float flyTime) {
    StartRoutine(FlyCurrencyRoutine("Currency/" + currencyType, count, start, target, flyTime));
}

void CurrencyFly::FlyReward(const CurrencyReward& reward, base::Vec3 start, base::Vec3 startScale, base::Vec3 target,
                            float flyTime) {
    // The routine takes the reward by value because it outlives this call, and with it the
    // caller's reference.
    StartRoutine(FlyRewardRoutine(reward, start, startScale, target, flyTime));
}

engine::Object* CurrencyFly::NewFlyer(base::Vec3 start) {
    engine::Object* flyer = engine::Assets::Current().Instantiate(_currencyFlyTemplate, _currencyFlyContainer.Get());
    if (flyer == nullptr) return nullptr;
    flyer->GetTransform().SetLocalEulerAngles({});
    flyer->GetTransform().SetPosition(Flat(start));
    return flyer;
}

engine::Routine CurrencyFly::FlyCurrencyRoutine(std::string address, std::int32_t count, base::Vec3 start,
                                                base::Vec3 target, float flyTime) {
    for (std::int32_t i = 0; i < count; ++i) {
        engine::Object* flyer = NewFlyer(start);
        // Ends the stream early; flyers already launched finish through their own tweens.
        if (flyer == nullptr) co_return;
        engine::Ref<engine::Object> flying = flyer;
        auto icon = engine::Assets::Current().InstantiateAsync(address, flyer);
        co_await engine::WaitFor{icon.get()};
        if (engine::Object* made = icon->Result()) PlaceIcon(*made, false);
        // The flyer may have been destroyed while its icon loaded, so it is checked again before
        // it is used.
        if (!flying) continue;
        // The stagger comes from the delays; the routine waits only for each icon.
        engine::Tweens::Jump(flying->GetTransform(), Flat(target), engine::Random::Range(1.0f, 2.0f), 1, flyTime)
            .SetDelay(0.1 * i)
            .OnComplete([flying] {
                if (engine::Object* done = flying.Get()) engine::Object::Destroy(done);
            });
    }
}

engine::Routine CurrencyFly::FlyRewardRoutine(CurrencyReward reward, base::Vec3 start, base::Vec3 startScale,
                                              base::Vec3 target, float flyTime) {
    // At least 1 keeps the division by n defined, so a count of 0 still sends one icon.
    const std::int32_t n = std::clamp(reward.count, 1, kMaxRewardIcons);
    const double third = flyTime / 3.0;
    // The launches share half of one third of the flight, icon loading aside. With flyTime 3 and n
    // 4, third is 1 and d is 0.125, so the four waits make 0.5 seconds.
    const double d = third * 0.5 / n;
    // The gathering square has sides of sqrt(n), so its area grows with the number of icons: 4
    // icons spread up to 1 unit each way, 16 up to 2.
    const float offset = std::sqrt(static_cast<float>(n)) * 0.5f;
    const std::string address = SmallIconAddress(reward.CurrencyType());
    _rewardFlyStartEvent.Run();
    for (std::int32_t i = 0; i < n; ++i) {
        engine::Object* flyer = NewFlyer(start);
        // Leaves the loop but not the routine, so the later events and the sum panel still come.
        if (flyer == nullptr) break;
        engine::Ref<engine::Object> flying = flyer;
        flyer->GetTransform().SetLocalScale(startScale);
        auto icon = engine::Assets::Current().InstantiateAsync(address, flyer);
        co_await engine::WaitFor{icon.get()};
        if (engine::Object* made = icon->Result()) PlaceIcon(*made, true);
        if (flying) {
            engine::Transform& transform = flying->GetTransform();
            const base::Vec2 centre = Flat(target) + base::Vec2{engine::Random::Range(-offset, offset),
                                                                 engine::Random::Range(-offset, offset)};
            // Read anew for each icon, so an end point that moves between launches is followed.
            const base::Vec2 end = _rewardFlyEndPoint ? _rewardFlyEndPoint->GetTransform().Position() : Flat(target);
            // The steps add up to flyTime - d. With flyTime 3 and d 0.125 the icon gathers for
            // 0.875 seconds while doubling its scale, rests for 1.125 and flies on for 0.875,
            // which makes 2.875.
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::Move(transform, centre, third - d).SetEase(engine::Ease::OutSine))
                .Join(engine::Tweens::Scale(transform, transform.LocalScale() * 2.0f, third - d))
                .AppendInterval(third + d)
                .Append(engine::Tweens::Move(transform, end, third - d).SetEase(engine::Ease::InSine))
                .AppendCallback([flying] {
                    if (engine::Object* done = flying.Get()) engine::Object::Destroy(done);
                });
        }
        co_await engine::WaitRealSeconds{d};
    }
    _rewardFlyAwayEvent.Run();
    // Together with the d waited after the last launch this makes flyTime, while that icon's
    // sequence takes flyTime - d. The panel therefore changes just after the last landing, as long
    // as tweens keep pace with real time.
    co_await engine::WaitRealSeconds{flyTime - d};
    if (engine::Object* holder = _rewardSumIconContainer.Get()) {
        // The icon of an earlier burst goes first.
        for (std::size_t i = 0; i < holder->ChildCount(); ++i) engine::Assets::Current().ReleaseInstance(holder->Child(i));
        auto icon = engine::Assets::Current().InstantiateAsync(address, holder);
        co_await engine::WaitFor{icon.get()};
        if (engine::Object* made = icon->Result()) PlaceIcon(*made, true);
    }
    // The full reward, not the clamped n: a count of 500 flies 32 icons and shows "+500".
    if (UI::UniversalText* count = _rewardSumCountText.Get()) count->SetText("+" + std::to_string(reward.count));
    // Comes last, so a hidden panel appears with its icon and text already in place.
    if (engine::Object* sum = _rewardSum.Get()) sum->SetActive(true);
    _rewardFlyEndEvent.Run();
}

}  // namespace Vexmoor::Currency
