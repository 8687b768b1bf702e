/*
 * Fills the popup from a positional parameter list, takes the progress reward and then plays the
 * counting animation. Show fetches the services first, then passes one Counts through FillSunBar
 * and FillLevelBar, which note where each bar starts and ends. Animate receives a copy of these
 * numbers and plays them back through Phase, one stretch after another. The reward is taken while
 * the bars are being filled, so the animation only displays it and can be cut short. Both buttons
 * stop the animation before they close the popup and move on.
 */
#include "game/popups/level_complete_popup.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "engine/core/application.h"
#include "framework/audio/sound_service.h"
#include "framework/services/service_locator.h"
#include "game/hud/coin_controller.h"
#include "game/kit/utilities.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/promo/words_promo_manager.h"
#include "game/screens/screen_manager.h"
#include "ui/popups/popups_manager.h"

namespace Glyphweave {

using Vexmoor::CURRENCY;
using Vexmoor::ServiceLocator;

namespace {

// Reads one parameter by position. An index past the end gives the fallback, and so does a value
// of another type: the pointer form of any_cast needs the exact type and yields null otherwise, so
// a 64-bit number passed where an int32 is read counts as absent.
template <typename T>
T Item(const Vexmoor::UI::PopupParams& data, std::size_t index, T fallback) {
    if (index >= data.size()) return fallback;
    const T* value = std::any_cast<T>(&data[index]);
    return value != nullptr ? *value : fallback;
}

// Clamping t lets callers pass a value past 1, as the last step of a Phase does: Lerp(0, 8, 1.24)
// gives 8, not 9.92.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0F, 1.0F); }

std::string Format(const std::string& pattern, std::initializer_list<std::string> values) {
    const std::vector<std::string> list(values);
    // A pattern that can't be formatted is shown as it stands, so a bad translation still leaves
    // some text on the label.
    return base::FormatComposite(pattern, list).value_or(pattern);
}

// Gives the event a type of its own, by which it is kept as state of the current application and
// not as a global.
struct BackClickedSlot {
    base::Event<> event;
};

}  // namespace

base::Event<>& LevelCompletePopup::BackClicked() {
    return engine::Application::Current().State<BackClickedSlot>().event;
}

// The names are separate strings beside the member pointers: renaming a member in C++ leaves its
// registered name as it was.
void LevelCompletePopup::Describe(engine::TypeBuilder<LevelCompletePopup>& b) {
    b.Base<Vexmoor::UI::Popup>();
    b.Field("levelText", &LevelCompletePopup::levelText);
    b.Field("levelProgressRewardText", &LevelCompletePopup::levelProgressRewardText);
    b.Field("nextLevelButtonText", &LevelCompletePopup::nextLevelButtonText);
    b.Field("gamePointsText", &LevelCompletePopup::gamePointsText);
    b.Field("sunshineProgressRewardText", &LevelCompletePopup::sunshineProgressRewardText);
    b.Field("levelProgressSlider", &LevelCompletePopup::levelProgressSlider);
    b.Field("sunshineProgressSlider", &LevelCompletePopup::sunshineProgressSlider);
    b.Field("levelCoinPrizeIcon", &LevelCompletePopup::levelCoinPrizeIcon);
    b.Action<&LevelCompletePopup::OnPlayNextClicked>("OnPlayNextClicked");
    b.Action<&LevelCompletePopup::OnBackClicked>("OnBackClicked");
}

std::string LevelCompletePopup::Translate(const std::string& key) const {
    // Without a localisation manager the key itself becomes the text.
    return localisationManager ? localisationManager->GetTranslation(key) : key;
}

void LevelCompletePopup::Play(const char* sound) const {
    // A missing sound service just means silence; the popup goes on.
    if (auto* sounds = ServiceLocator::Get<Vexmoor::Audio::ISoundService>(true)) sounds->Play(sound);
}

// Parameters read here by position: 0 the level, 1 whether it is a replay, 2 the suns earned, 6
// whether it was the last level. The services must be fetched before the first Translate, and both
// Fill methods must run before Animate starts, because the routine gets its own copy of the
// counts.
void LevelCompletePopup::Show(const Vexmoor::UI::PopupParams& data) {
    Popup::Show(data);
    currencyManager = ServiceLocator::Get<Vexmoor::Currency::ICurrencyManager>();
    localisationManager = ServiceLocator::Get<Vexmoor::ILocalisationManager>();
    const ActiveLevel level = Item<ActiveLevel>(data, 0, {});
    const std::int32_t number = level.levelData ? level.levelData->GameLevelNumber : 0;
    const bool replay = Item<bool>(data, 1, false);
    Counts counts;
    counts.earnedSuns = Item<std::int32_t>(data, 2, 0);
    const bool lastLevel = Item<bool>(data, 6, false);
    if (levelText) levelText->SetText(Translate("level") + " " + std::to_string(number));
    if (gamePointsText) gamePointsText->SetText("0");
    if (nextLevelButtonText) {
        // The button names the level that follows: after level 12 the pattern receives 13.
        nextLevelButtonText->SetText(lastLevel ? Translate("allLevelsCompleted")
                                               : Format(Translate("playLevel"), {std::to_string(number + 1)}));
    }
    // Animate hides the icon after paying out coins, so showing the popup again has to bring it
    // back.
    if (levelCoinPrizeIcon) levelCoinPrizeIcon->GetObject().SetActive(true);
    FillSunBar(counts);
    FillLevelBar(number, replay, counts);
    animationEnumerator = StartRoutine(Animate(counts));
    Play("level_reward_count");
}

// Treats the wallet's balance as already holding the suns just earned, so the bar starts from the
// balance less those suns. With 50 suns, 10 of them new, and a step at 80, it runs from 40/80 =
// 0.5 to 50/80 = 0.625.
void LevelCompletePopup::FillSunBar(Counts& counts) {
    auto* road = ServiceLocator::Get<Vexmoor::Bonus::TrophyRoadRewardsManager>(true);
    auto* wallet = currencyManager.Get();
    const std::int32_t suns = wallet != nullptr ? wallet->GetCurrency(CURRENCY::Sun) : 0;
    // The step is looked up with the balance from before the level, so a step crossed by this
    // level is still the goal: 75 suns growing to 85 with a step at 80 fill the bar to its end,
    // capped at 1. Without a manager the step is 0, which also shows a full bar.
    const std::int32_t step = road != nullptr ? road->getNextStepRewards(suns - counts.earnedSuns).StepId : 0;
    // Beyond the month's last step there is no step to fill toward: the bar shows full.
    if (step > 0) {
        counts.sunFrom = static_cast<float>(suns - counts.earnedSuns) / static_cast<float>(step);
        counts.sunTo = std::min(static_cast<float>(suns) / static_cast<float>(step), 1.0F);
    } else {
        counts.sunFrom = counts.sunTo = 1;
    }
    if (sunshineProgressSlider) sunshineProgressSlider->SetValue(counts.sunFrom, false);
    if (sunshineProgressRewardText) sunshineProgressRewardText->SetText(SunshineText(suns, step));
}

std::string LevelCompletePopup::SunshineText(std::int32_t suns, std::int32_t step) const {
    // Past the month's last step there is no goal to count toward, only the suns themselves.
    if (step <= 0) return Translate("sunshineReward") + " " + std::to_string(suns);
    return Format("{0} {1} / {2}", {Translate("sunshineReward"), std::to_string(suns), std::to_string(step)});
}

// On a replay both the text and the bar are hidden and no reward is taken. The early returns leave
// rewardCoins at 0, which makes Animate skip the coins.
void LevelCompletePopup::FillLevelBar(std::int32_t level, bool replay, Counts& counts) {
    if (levelProgressRewardText) levelProgressRewardText->GetObject().SetActive(!replay);
    if (levelProgressSlider) levelProgressSlider->GetObject().SetActive(!replay);
    auto* rewards = ServiceLocator::Get<Vexmoor::Bonus::ProgressRewardsManager>(true);
    if (replay || rewards == nullptr) return;
    // Asked for the level before this one, so that completing a step's own level still shows the
    // bar reaching its end. With steps at 10 and 20, level 20 fills from 9/10 to 10/10 and does
    // not jump to the next span.
    const auto progress = rewards->getStepRewardsProgress(level - 1);
    const std::int32_t span = progress.nextStep - progress.lastStep;
    // Past the last configured step (or on it) there is nothing left to fill toward.
    const auto fraction = [&](std::int32_t at) {
        return span > 0 ? static_cast<float>(at - progress.lastStep) / static_cast<float>(span) : 1.0F;
    };
    // The visible fill runs from 0.095 to 1, not from 0: a fraction of 0.5 puts the slider at
    // 0.5475.
    counts.levelFrom = Lerp(0.095F, 1, fraction(level - 1));
    counts.levelTo = Lerp(0.095F, 1, fraction(level));
    if (levelProgressRewardText) {
        levelProgressRewardText->SetText(Format("{0} {1} / {2}", {Translate("levelReward"),
                                                                  std::to_string(level - progress.lastStep),
                                                                  std::to_string(std::max(span, 0))}));
    }
    if (levelProgressSlider) levelProgressSlider->SetValue(counts.levelFrom, false);
    const Vexmoor::Bonus::ProgressRewards* step = rewards->getStepRewards(level);
    // No reward is set for this exact level, so the bar still moves but nothing is taken.
    if (step == nullptr) return;
    // Looks up the coin amount for the animation only. The first coin entry counts; a step without
    // coins is still taken below, with rewardCoins left at 0.
    for (const auto& reward : step->Rewards) {
        if (Vexmoor::ConstantsConvert::StringToCurrency(reward.currencyId) != CURRENCY::Coins) continue;
        counts.rewardCoins = reward.count;
        break;
    }
    rewards->TakeStepReward(level);
    // Read after the reward is taken, as the balance that includes it; the start is worked back
    // from there. A balance of 150 with a reward of 50 counts up from 100.
    counts.coinsTo = currencyManager ? currencyManager->GetCurrency(CURRENCY::Coins) : 0;
    counts.coinsFrom = counts.coinsTo - counts.rewardCoins;
}

// Counts comes by value because the routine goes on after Show has returned and its local is gone.
// After the opening wait the points, the sun bar and the level bar follow one another, each for
// half a second.
engine::Routine LevelCompletePopup::Animate(Counts counts) {
    Play("level_completed");
    auto settle = engine::WaitSeconds{1.25};
    co_await settle;
    Play("level_score");
    auto points = Phase([this, counts](float t) {
        // The cast cuts off the fraction: for 20 suns the halfway value 10.5 shows as 10.
        if (gamePointsText) gamePointsText->SetText(std::to_string(static_cast<std::int32_t>(Lerp(1, static_cast<float>(counts.earnedSuns), t))));
    });
    co_await points;
    Play("scorebar_1");
    auto suns = Phase([this, counts](float t) {
        if (sunshineProgressSlider) sunshineProgressSlider->SetValue(Lerp(counts.sunFrom, counts.sunTo, t), false);
    });
    co_await suns;
    Play("scorebar_2");
    auto levels = Phase([this, counts](float t) {
        if (levelProgressSlider) levelProgressSlider->SetValue(Lerp(counts.levelFrom, counts.levelTo, t), false);
    });
    co_await levels;
    if (counts.rewardCoins > 0) {
        if (CoinController* coins = CoinController::Instance(); coins != nullptr && levelCoinPrizeIcon) {
            // The list holds the same icon ten times.
            coins->AnimateCoins(counts.coinsFrom, counts.coinsTo, std::vector<engine::RectTransform*>(10, levelCoinPrizeIcon.Get()));
        }
        if (levelCoinPrizeIcon) levelCoinPrizeIcon->GetObject().SetActive(false);
    }
    // The routine clears its own handle at the end, so a later StopAnimation finds nothing to
    // stop.
    animationEnumerator = {};
}

// Calls apply once per frame with the share of the time elapsed: 125 ms after the start, 375 ms
// remain and t is 1 - 375/500 = 0.25.
engine::Routine LevelCompletePopup::Phase(std::function<void(float)> apply) {
    using Vexmoor::Words::Utilities;
    // Phases run on the wall clock, so they finish even while the game's time stands still.
    constexpr double kPhaseMilliseconds = 500;
    const double end = Utilities::SystemTimeInMilliseconds() + kPhaseMilliseconds;
    while (true) {
        const double now = Utilities::SystemTimeInMilliseconds();
        // Applied before the end is tested, so the last call has t at 1 or above and the clamp in
        // Lerp lands on the exact end value, even after one long frame.
        apply(static_cast<float>(1 - (end - now) / kPhaseMilliseconds));
        if (now >= end) break;
        auto frame = engine::NextFrame();
        co_await frame;
    }
}

void LevelCompletePopup::StopAnimation() {
    if (IsRunning(animationEnumerator)) StopRoutine(animationEnumerator);
    animationEnumerator = {};
}

void LevelCompletePopup::OnPlayNextClicked() {
    // Stopped before closing, so that no phase goes on writing to the popup's texts and sliders.
    StopAnimation();
    Close();
    Vexmoor::Words::WordsPromoManager::OnPlayNextClicked();
    if (GameManager* game = GameManager::Instance()) game->PlayNextLevel();
}

void LevelCompletePopup::OnBackClicked() {
    StopAnimation();
    Close();
    // Raised before the screen is checked, so the check below sees any screen change a listener
    // has made.
    BackClicked().Raise();
    // The card's back leaves its level. A player who pressed back as the card was coming has left
    // already, and going back from where they are would take them somewhere they did not ask for.
    auto* screens = Vexmoor::Words::ScreenManager::Instance();
    if (screens != nullptr && screens->IsCurrent(Vexmoor::SCREEN::game)) screens->Back();
}

}  // namespace Glyphweave
