/*
 * Drives the trophy-road screen through its real services and checks what the player sees and is
 * paid. RoadApp sets the clock, starts the services, stores the sun balance and then opens the
 * screen, in that order, so the first drawing already has its data. The tests then change balances
 * or the clock, tap or call click handlers, let time pass, and read the parts of each step by
 * object path. Expected counts, rewards and filler shares follow from the numbers in RoadConfigs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/road/trophy_road_controller.h"
#include "game/road/trophy_road_element_view.h"
#include "game/road/trophy_road_panel_controller.h"
#include "tests/game/views_app.h"

namespace Glyphweave::Testing {
namespace {

using engine::Object;
using Vexmoor::CURRENCY;
using Vexmoor::Words::TrophyRoadController;
using Vexmoor::Words::TrophyRoadElementView;

constexpr std::int64_t kSecondMillis = 1000;
// The 64-bit factor matters: the thirty days added below are 2,592,000,000 ms, more than a 32-bit
// int can hold.
constexpr std::int64_t kDayMillis = 24 * 3600 * kSecondMillis;
// The test clock starts on 2027-01-01 00:00 UTC; January's season ends on the 31st at 00:00.
constexpr std::int64_t kSeasonEndMillis = 1798761600000 + 30 * kDayMillis;

// Maps a service name to its config text. road_1 has steps at 10, 30 and 60 suns, road_2 at 5 and
// 15, and the last step of road_2 has an empty VIP list to cover a track without a reward.
// Changing a number here means changing the expectations below.
std::map<std::string, std::string> RoadConfigs() {
    return {{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 0},
                {"UniqueID": "Coins", "DefaultValue": 0}, {"UniqueID": "Hint", "DefaultValue": 0},
                {"UniqueID": "Sun", "DefaultValue": 0}, {"UniqueID": "Vip", "DefaultValue": 0, "NoIcon": true}]})"},
            {"VipManager", "{}"},
            {"TrophyRoadRewardsManager", R"({"ProgressCurrency": "Sun", "TrophyRoadConfig": [{"RoadId": "road_1", "RewardsSteps": [
                {"StepId": 10, "Rewards": [{"currencyId": "Coins", "count": 20}], "RewardsVip": [{"currencyId": "Hint", "count": 2}]},
                {"StepId": 30, "Rewards": [{"currencyId": "Coins", "count": 30}], "RewardsVip": [{"currencyId": "Hint", "count": 3}]},
                {"StepId": 60, "Rewards": [{"currencyId": "Coins", "count": 60}], "RewardsVip": [{"currencyId": "Hint", "count": 6}]}]},
              {"RoadId": "road_2", "RewardsSteps": [
                {"StepId": 5, "Rewards": [{"currencyId": "Coins", "count": 5}], "RewardsVip": [{"currencyId": "Hint", "count": 1}]},
                {"StepId": 15, "Rewards": [{"currencyId": "Coins", "count": 15}], "RewardsVip": []}]}]})"}};
}

/// The shipped trophy-road screen over a road of three steps, shown.
struct RoadApp : ViewsApp {
    Object* screen = nullptr;
    // Stays null when the screen could not be made or holds no controller, so each test asserts it
    // before using the helpers.
    TrophyRoadController* road = nullptr;

    explicit RoadApp(int suns, std::int64_t wallMillis = 0) : ViewsApp(RoadConfigs(), 0) {
        // Zero keeps the clock's own start time. Another time is set before the services start, so
        // that they begin with it.
        if (wallMillis != 0) t.clock.wallMillis = wallMillis;
        Start<Vexmoor::Vip::VipManager>("Vip");
        Start<Vexmoor::Bonus::TrophyRoadRewardsManager>("TrophyRoad");
        for (const char* currency : {"Coins", "Hint"}) {
            // The object name, such as big_Coins, lets a test tell which currency's icon was
            // instantiated.
            t.files.Put(std::string("assets/CurrencyBig/") + currency + ".json", std::string(R"({"name": "big_)") + currency + "\"}");
        }
        Set(CURRENCY::Sun, suns);
        screen = MakeScreen("Game/RoadScreen");
        road = screen ? screen->GetComponentInChildren<TrophyRoadController>() : nullptr;
        t.Step();  // the screen manager starts on its home screen
        screens->Show("trophyRoad", false, true);
        t.Step(2);
    }
    // The index must be that of a step currently shown, because neither the list item nor its
    // component is checked for null.
    TrophyRoadElementView& Step(int index) {
        return *road->scrollList->ShownItem(index)->GetComponent<TrophyRoadElementView>();
    }
    // Looks at the part's own active flag and not at its parents. A path that is not found reads
    // as not shown.
    bool Shown(int index, const std::string& path) {
        const Object* part = Step(index).GetObject().Find(path);
        return part != nullptr && part->ActiveSelf();
    }
    float FillerHeight(int index) { return Step(index).Filler->SizeDelta().y; }
    std::string Text(const std::string& path) {
        return screen->Find(path)->GetComponent<engine::TextGraphic>()->GetText();
    }
};

TEST(TrophyRoad, EachStepShowsItsSunsAndTheFillerClimbsTowardsIt) {
    RoadApp a(25);
    ASSERT_NE(a.road, nullptr);
    EXPECT_EQ(Errors(a.t.log), std::vector<std::string>{});
    ASSERT_EQ(a.road->scrollList->ShownCount(), 3u);
    // Step 0 needs 10 suns and the balance is 25, so its filler is at full height and serves as
    // the measure for the others.
    const float full = a.FillerHeight(0);
    ASSERT_GT(full, 0);
    struct Case {
        int index;
        const char* suns;
        bool bigSun, glow, filler;
        float fill;
    };
    // With 25 suns, step 1 is filled by (25 - 10) / (30 - 10) = 0.75. Step 2 hides its filler
    // because step 1 is not reached yet, and the hidden filler still has its full height.
    for (const Case& c : {Case{0, "10", true, true, true, 1.0f}, Case{1, "30", false, false, true, 0.75f},
                          Case{2, "60", false, false, false, 1.0f}}) {
        EXPECT_EQ(a.Step(c.index).GetObject().Find("Node/Count")->GetComponent<engine::TextGraphic>()->GetText(), c.suns);
        EXPECT_EQ(a.Shown(c.index, "BigSun"), c.bigSun) << c.index;
        EXPECT_EQ(a.Shown(c.index, "Glow"), c.glow) << c.index;
        EXPECT_EQ(a.Shown(c.index, "Filler"), c.filler) << c.index;
        EXPECT_FLOAT_EQ(a.FillerHeight(c.index), full * c.fill) << c.index;
        const Object* icon = a.Step(c.index).GetObject().Find("Normal/Active/Icon");
        ASSERT_EQ(icon->ChildCount(), 1u);
        EXPECT_EQ(icon->Child(0)->Name(), "big_Coins");
    }
    EXPECT_EQ(a.Text("Panel/Suns/Count"), "25");
    // Below the first step its filler is the share of the way from nothing.
    a.Set(CURRENCY::Sun, 5);
    // Now 5 of the 10 suns for the first step gives one half, and step 1 loses its filler because
    // step 0 is no longer reached.
    a.road->RefreshRoad();
    EXPECT_FLOAT_EQ(a.FillerHeight(0), full * 0.5f);
    EXPECT_FALSE(a.Shown(1, "Filler"));
    EXPECT_EQ(a.Text("Panel/Suns/Count"), "5");
    // The counter on the panel follows suns only, so a change of coins must leave it alone.
    a.Set(CURRENCY::Coins, 77);
    EXPECT_EQ(a.Text("Panel/Suns/Count"), "5");
}

TEST(TrophyRoad, ACollectTapSoundsAtOnceAndPaysOnceAfterAMoment) {
    RoadApp a(25);
    ASSERT_NE(a.road, nullptr);
    ASSERT_TRUE(a.Shown(0, "Normal/Active/Collect"));
    const std::int32_t coins = a.Balance(CURRENCY::Coins);
    const Object& collect = *a.Step(0).GetObject().Find("Normal/Active/Collect");
    a.TapOn(collect);
    // The second tap comes before the payout. It sounds again but must not add a second 20 coins.
    a.TapOn(collect);
    EXPECT_EQ(a.sounds->played, (std::vector<std::string>{"reward_collect", "reward_collect"}));
    EXPECT_EQ(a.Balance(CURRENCY::Coins), coins);
    a.Pass(0.5);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), coins + 20);
    EXPECT_FALSE(a.Shown(0, "Normal/Active"));
    EXPECT_TRUE(a.Shown(0, "Normal/Collected"));
    EXPECT_FALSE(a.Shown(0, "Glow"));
    EXPECT_EQ(a.Step(0).GetObject().Find("Normal/Collected/Count")->GetComponent<engine::TextGraphic>()->GetText(), "20");
    // The next step is not reached yet: nothing to collect there.
    a.Step(1).OnNormalClicked();
    // Step 1 needs 30 suns and there are 25, so the click neither pays nor sounds.
    a.Pass(0.5);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), coins + 20);
    EXPECT_EQ(a.sounds->played.size(), 2u);
}

TEST(TrophyRoad, TheVipTrackIsLockedUntilThePlayerIsVip) {
    RoadApp a(25);
    ASSERT_NE(a.road, nullptr);
    EXPECT_TRUE(a.Shown(0, "Vip/Active/Lock"));
    EXPECT_FALSE(a.Shown(0, "Vip/Active/Collect"));
    // Step 0 is reached, so only the VIP lock can stop this. The handler is called directly
    // because the collect button is not shown.
    a.Step(0).OnVipClicked();
    a.Pass(0.5);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 0);
    EXPECT_TRUE(a.sounds->played.empty());
    a.Set(CURRENCY::Vip, 1);  // the status change redraws the road
    a.t.Step();
    EXPECT_FALSE(a.Shown(0, "Vip/Active/Lock"));
    ASSERT_TRUE(a.Shown(0, "Vip/Active/Collect"));
    a.TapOn(*a.Step(0).GetObject().Find("Vip/Active/Collect"));
    a.Pass(0.5);
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 2);
    EXPECT_TRUE(a.Shown(0, "Vip/Collected"));
    EXPECT_TRUE(a.Shown(0, "Normal/Active/Collect"));  // the tracks are collected apart
}

TEST(TrophyRoad, TheSeasonTimerCountsDownEachSecondAndKeepsItsLastTextAtTheEnd) {
    // 3 days, 4 hours, 5 minutes and 6 seconds come to 273,906 seconds, which the timer writes as
    // 3d04:05:06.
    const std::int64_t left = ((3 * 24 + 4) * 60 + 5) * 60 + 6;
    // Half a second more, so that the few frames of start-up stay within the first whole second.
    RoadApp a(0, kSeasonEndMillis - left * kSecondMillis - kSecondMillis / 2);
    ASSERT_NE(a.road, nullptr);
    EXPECT_EQ(a.Text("Panel/Season/Timer"), "3d04:05:06");
    // Two seconds added by hand and one passed below take the 6.5 seconds to about 3.5, shown as
    // 03.
    a.t.clock.wallMillis += 2 * kSecondMillis;
    a.Pass(1);
    EXPECT_EQ(a.Text("Panel/Season/Timer"), "3d04:05:03");
    a.t.clock.wallMillis = kSeasonEndMillis;
    a.Pass(2);
    EXPECT_EQ(a.Text("Panel/Season/Timer"), "3d04:05:03");
}

TEST(TrophyRoad, ANewMonthShownBringsItsOwnRoad) {
    RoadApp a(25);
    ASSERT_NE(a.road, nullptr);
    a.t.clock.wallMillis = kSeasonEndMillis + 2 * kDayMillis;  // 2 February
    // The screen is left and shown again because the new road is expected on showing, not while
    // the screen stays open.
    a.screens->Show("main", false, true);
    a.screens->Show("trophyRoad", false, true);
    a.t.Step();
    EXPECT_EQ(a.road->scrollList->ItemCount(), 2);
    EXPECT_EQ(a.road->scrollList->ShownCount(), 2u);
    EXPECT_EQ(a.Step(1).GetObject().Find("Node/Count")->GetComponent<engine::TextGraphic>()->GetText(), "15");
    // A track without a reward shows no count and no icon.
    EXPECT_EQ(a.Step(1).GetObject().Find("Vip/Active/Count")->GetComponent<engine::TextGraphic>()->GetText(), "");
    EXPECT_EQ(a.Step(1).GetObject().Find("Vip/Active/Icon")->ChildCount(), 0u);
}

}  // namespace
}  // namespace Glyphweave::Testing
