/*
 * Draws one step of the trophy road and collects its rewards. Init loads the step for an index,
 * sizes the filler and then raises InitedEvent, on which the two reward views read the step's
 * rewards and state back and redraw themselves. A tap checks the state, plays a sound and pays
 * through the rewards service after a short delay. The views keep no reward state of their own:
 * they ask the service through StepState at each redraw.
 */
#include "game/road/trophy_road_element_view.h"

#include <string>

#include "framework/constants/constants.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Words {

namespace {
using STATE = TrophyRoadElementView::STEP_REWARD_STATE;

// Scaled seconds between a collect tap and the payment, so that the sound leads.
constexpr double kCollectDelay = 0.4;

// An object left unassigned is skipped, which is what lets an optional one such as the lock icon
// be missing.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

/// Shows the first reward of a step's track: its count, and its currency's big icon.
void ShowReward(const TrophyRoadElementView& step, bool isVip, Currency::ICurrencyManager* wallet,
                engine::TextGraphic* countText, UI::IconLoader* iconLoader) {
    const auto& rewards = isVip ? step.GetRewards().RewardsVip : step.GetRewards().Rewards;
    // An empty track clears the text and icon, because the item may still show those of the step
    // it displayed before.
    if (rewards.empty()) {
        if (countText != nullptr) countText->SetText("");
        if (iconLoader != nullptr) iconLoader->Clear();
        return;
    }
    const Currency::CurrencyReward& reward = rewards.front();
    if (countText != nullptr) countText->SetText(std::to_string(reward.count));
    // The count is set before this check, so it is right even when the icon is not loaded. A
    // loader that is inactive, itself or through a parent, starts no load.
    if (iconLoader == nullptr || wallet == nullptr || !iconLoader->GetObject().ActiveInHierarchy()) return;
    const std::string address = wallet->GetCurrencyIconAddress(ConstantsConvert::StringToCurrency(reward.currencyId), true);
    if (address.empty()) {
        iconLoader->Clear();
        return;
    }
    iconLoader->LoadAsync(address);
}
}  // namespace

void TrophyRoadElementView::Describe(engine::TypeBuilder<TrophyRoadElementView>& b) {
    b.Field("Filler", &TrophyRoadElementView::Filler);
    b.Field("BigSunIcon", &TrophyRoadElementView::BigSunIcon);
    b.Field("GlowSelector", &TrophyRoadElementView::GlowSelector);
    b.Field("TrophyCountText", &TrophyRoadElementView::TrophyCountText);
    b.Action<&TrophyRoadElementView::OnNormalClicked>("OnNormalClicked");
    b.Action<&TrophyRoadElementView::OnVipClicked>("OnVipClicked");
}

void TrophyRoadElementView::OnCreated() {
    TrophyRoadRewardManager = ServiceLocator::Get<Bonus::TrophyRoadRewardsManager>();
    _currencyManager = ServiceLocator::Get<Currency::ICurrencyManager>();
    soundManager = ServiceLocator::Get<Audio::ISoundService>();
}

STATE TrophyRoadElementView::StepState(bool vipTrack) const {
    Bonus::TrophyRoadRewardsManager* road = TrophyRoadRewardManager.Get();
    return road ? road->getStepState(_trophyRewards.StepId, vipTrack) : STATE::None;
}

void TrophyRoadElementView::Init(int index) {
    _levelIndex = index;
    Bonus::TrophyRoadRewardsManager* road = TrophyRoadRewardManager.Get();
    // A step that the current road no longer has (a new month) is left empty, as a gap.
    const bool known = road != nullptr && index >= 0 && index < static_cast<int>(road->GetRoadRewards().size());
    // Set on both outcomes: an item hidden for a missing step must come back when it is next given
    // a known one.
    GetObject().SetActive(known);
    if (!known) return;
    SetShown(BigSunIcon, index == 0);
    // A copy is kept, since taps and the reward views need the step after Init has returned.
    _trophyRewards = road->GetRoadRewards()[static_cast<std::size_t>(index)];
    if (engine::TextGraphic* count = TrophyCountText.Get()) count->SetText(std::to_string(_trophyRewards.StepId));
    const STATE state = road->getStepState(_trophyRewards.StepId, false);
    SetShown(GlowSelector, state == STATE::CanCollect);
    SizeFiller(*road, state);
    // Raised last because the listeners read _trophyRewards, which must already hold the new step.
    // An unknown step returns earlier and raises nothing.
    InitedEvent.Raise();
}

// Three cases: the bar is hidden while the previous step is not reached, partly filled while the
// player is between the two steps, and full once this step is reached. The states come from the
// normal track, as reaching a step does not depend on VIP.
void TrophyRoadElementView::SizeFiller(Bonus::TrophyRoadRewardsManager& road, STATE state) {
    const Bonus::TrophyRewards previous = road.getPreviousStepRewards(_trophyRewards.StepId);
    const STATE previousState = road.getStepState(previous.StepId, false);
    engine::RectTransform* filler = Filler.Get();
    if (filler == nullptr) return;
    filler->GetObject().SetActive(previousState != STATE::NotReached);
    float fraction = 1;
    if (state == STATE::NotReached && previousState != STATE::NotReached) {
        const std::int32_t suns = _currencyManager ? _currencyManager->GetCurrency(CURRENCY::Sun) : 0;
        // StepId doubles as the number of suns the step needs. With the previous step at 100, this
        // one at 150 and 120 suns held, the fraction is 20 / 50 = 0.4, and a bar 200 high becomes
        // 80.
        fraction = static_cast<float>(static_cast<double>(suns - previous.StepId) /
                                      static_cast<double>(_trophyRewards.StepId - previous.StepId));
    }
    // Measured once, before the first resize. Measuring again on each set-up would shrink an
    // already shortened bar: 0.4 of 200 is 80, and the next pass would give 32.
    if (!_defaultProgressBarHeight) _defaultProgressBarHeight = filler->Rect().height;
    filler->SetSizeDelta({filler->SizeDelta().x, *_defaultProgressBarHeight * fraction});
}

void TrophyRoadElementView::OnNormalClicked() {
    // The state is asked for at the moment of the tap, as it may have changed since the step was
    // drawn.
    if (StepState(false) != STATE::CanCollect) return;
    Collect(false);
}

void TrophyRoadElementView::OnVipClicked() {
    if (StepState(true) != STATE::CanCollect) return;
    // The VIP track also needs a positive VIP balance, the same condition that removes the lock
    // icon in the active view.
    if (_currencyManager == nullptr || _currencyManager->GetCurrency(CURRENCY::Vip) <= 0) return;
    Collect(true);
}

void TrophyRoadElementView::Collect(bool vipTrack) {
    if (Audio::ISoundService* sounds = soundManager.Get()) sounds->Play("reward_collect");
    // The step is named now: within the delay the item may scroll away and show another step.
    const std::int32_t stepId = _trophyRewards.StepId;
    // The service is fetched again when the delay ends, so one that has gone by then is skipped.
    Invoke(kCollectDelay, [this, stepId, vipTrack] {
        if (Bonus::TrophyRoadRewardsManager* road = TrophyRoadRewardManager.Get()) road->TakeStepReward(stepId, vipTrack);
    });
}

// Pays at once for the step shown now, without the sound and delay that Collect adds.
void TrophyRoadElementView::TakeStepRewardNormal() {
    if (Bonus::TrophyRoadRewardsManager* road = TrophyRoadRewardManager.Get()) {
        road->TakeStepReward(_trophyRewards.StepId, false);
    }
}

void TrophyRoadElementView::TakeStepRewardVip() {
    if (Bonus::TrophyRoadRewardsManager* road = TrophyRoadRewardManager.Get()) {
        road->TakeStepReward(_trophyRewards.StepId, true);
    }
}

void TrophyRewardActiveView::Describe(engine::TypeBuilder<TrophyRewardActiveView>& b) {
    b.Field("trophyRoadElementView", &TrophyRewardActiveView::trophyRoadElementView);
    b.Field("collectGlow", &TrophyRewardActiveView::collectGlow);
    b.Field("collectButton", &TrophyRewardActiveView::collectButton);
    b.Field("_iconLoader", &TrophyRewardActiveView::_iconLoader);
    b.Field("lockIcon", &TrophyRewardActiveView::lockIcon);
    b.Field("countText", &TrophyRewardActiveView::countText);
    b.Field("container", &TrophyRewardActiveView::container);
    b.Field("isVip", &TrophyRewardActiveView::isVip);
}

void TrophyRewardActiveView::OnCreated() {
    if (TrophyRoadElementView* step = trophyRoadElementView.Get()) {
        // The view draws nothing by itself; its first content comes with the step's next
        // InitedEvent.
        step->InitedEvent.Subscribe(GetLifetime(), [this] { UpdateView(); });
    }
    _currencyManager = ServiceLocator::Get<Currency::ICurrencyManager>();
}

void TrophyRewardActiveView::UpdateView() {
    const TrophyRoadElementView* step = trophyRoadElementView.Get();
    if (step == nullptr) return;
    Currency::ICurrencyManager* wallet = _currencyManager.Get();
    // Without the currency service the player counts as not VIP, so the VIP track shows its lock.
    const std::int32_t vip = wallet ? wallet->GetCurrency(CURRENCY::Vip) : 0;
    const STATE state = step->StepState(isVip);
    // Anything but Collected is shown here, including a step not reached yet. The collected view
    // tests for the opposite, so for the same step and track one container is on while the other
    // is off.
    SetShown(container, state != STATE::Collected);
    SetShown(collectButton, state == STATE::CanCollect);
    SetShown(collectGlow, state == STATE::CanCollect);
    SetShown(lockIcon, isVip && vip <= 0);
    // Comes after the container is switched, because ShowReward loads no icon for an inactive
    // loader. Called earlier, it could skip the icon of a container about to be shown.
    ShowReward(*step, isVip, wallet, countText.Get(), _iconLoader.Get());
}

void TrophyRewardCollectedView::Describe(engine::TypeBuilder<TrophyRewardCollectedView>& b) {
    b.Field("trophyRoadElementView", &TrophyRewardCollectedView::trophyRoadElementView);
    b.Field("_iconLoader", &TrophyRewardCollectedView::_iconLoader);
    b.Field("countText", &TrophyRewardCollectedView::countText);
    b.Field("container", &TrophyRewardCollectedView::container);
    b.Field("isVip", &TrophyRewardCollectedView::isVip);
}

void TrophyRewardCollectedView::OnCreated() {
    if (TrophyRoadElementView* step = trophyRoadElementView.Get()) {
        step->InitedEvent.Subscribe(GetLifetime(), [this] { UpdateView(); });
    }
    _currencyManager = ServiceLocator::Get<Currency::ICurrencyManager>();
}

void TrophyRewardCollectedView::UpdateView() {
    const TrophyRoadElementView* step = trophyRoadElementView.Get();
    if (step == nullptr) return;
    SetShown(container, step->StepState(isVip) == STATE::Collected);
    // As in the active view, the container is switched first, so that a reward just collected gets
    // its icon in this same update.
    ShowReward(*step, isVip, _currencyManager.Get(), countText.Get(), _iconLoader.Get());
}

}  // namespace Vexmoor::Words
