/*
 * Drives the promotion manager through PromoApp, a test application built from a fragment of the
 * promotions configuration. Visibility tests move the clock or alter the saved record, then read
 * the reason for a refusal; queue tests report a placement, step frames, close popups and compare
 * the ids shown. Later tests cover the record across a restart, showing by id, banner lists and
 * start-up. Popups open over later frames, so expectations about them need a Step first, while a
 * started run can be seen straight after ShowPromo. Shown() gives the ids since it was last read,
 * so the place of each read is part of the test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/url.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "tests/ads/promo_app.h"

namespace Vexmoor::Promo::Testing {
namespace {

using Vexmoor::Testing::kHourMillis;
using Vexmoor::Testing::kMinuteMillis;
constexpr std::int64_t kDayMillis = 24 * kHourMillis;

/// One promotion "p" at `Main`, with the given members added.
std::string One(const std::string& members) {
    // The result is a member of a JSON object without the outer braces. The comma is added only
    // when there are members, so One("") still yields valid JSON, while One with
    // "MinDaysAfterInstall": 1 ends in `"Placements": ["Main"], "MinDaysAfterInstall": 1}]`.
    return R"("PromoConfigs": [{"PromoID": "p", "PopupID": "Vip", "Placements": ["Main"])" +
           (members.empty() ? "" : ", " + members) + "}]";
}

// The clock starts on Friday 1 January 2027 at midnight, the install moment.
TEST(PromoVisibility, EachRuleRefusesWithItsReasonAndPassesAtItsEdge) {
    struct Case {
        const char* what;
        std::string members;
        // Runs after the app is built and before the reason is read; null leaves the clock and the
        // record as they started.
        std::function<void(PromoApp&)> before;
        std::string reason;
    };
    // These two bytes are the UTF-8 form of the Cyrillic capital letter that looks like a Latin A.
    // The configuration key and the expected reason both begin with it, so a Latin A typed in
    // either place would be a different name and the case would no longer match.
    const std::string cyrillicA = "\xD0\x90";
    // Pairs of cases pin the edges. The wallet holds 100 Coins: a minimum of 101 refuses and 100
    // passes, a maximum of 99 refuses. A currency absent from the wallet fails even a minimum of
    // 0. Days count whole: 23 hours is day 0, 24 hours is day 1. For the date window, 44 days
    // after 1 January is 14 February, and 48 days less a minute is 17 February at 23:59, so the
    // end day is included in full. A window from 20/12 to 05/01 does not wrap round the year and
    // refuses on 1 January.
    const std::vector<Case> cases = {
        {"no rule", "", nullptr, ""},
        {"balance below the minimum", R"("MinCurrency": [{"currencyId": "Coins", "count": 101}])", nullptr, "MinCurrency"},
        {"balance at the minimum", R"("MinCurrency": [{"currencyId": "Coins", "count": 100}])", nullptr, ""},
        {"a currency the wallet lacks", R"("MinCurrency": [{"currencyId": "Sun", "count": 0}])", nullptr, "MinCurrency"},
        {"balance above the maximum", R"("MaxCurrency": [{"currencyId": "Coins", "count": 99}])", nullptr, "MaxCurrency"},
        {"a day too early", R"("MinDaysAfterInstall": 1)", [](PromoApp& a) { a.Later(23 * kHourMillis); },
         "MinDaysAfterInstall"},
        {"from the first whole day", R"("MinDaysAfterInstall": 1)", [](PromoApp& a) { a.Later(kDayMillis); }, ""},
        {"within the first day", R"("MaxDaysAfterInstall": 1)", [](PromoApp& a) { a.Later(23 * kHourMillis); }, ""},
        {"after the first day", R"("MaxDaysAfterInstall": 1)", [](PromoApp& a) { a.Later(kDayMillis); },
         "MaxDaysAfterInstall"},
        {"weekends on a Friday", R"("Weekdays": ["Saturday", "Sunday"])", nullptr, "Weekdays"},
        {"Fridays", R"("Weekdays": ["Friday"])", nullptr, ""},
        {"a day name in lower case", R"("Weekdays": ["friday"])", nullptr, "Weekdays"},
        {"before the window", R"("StartDate": "14/02", "EndDate": "17/02")", nullptr, "StartDate EndDate"},
        {"the window's first day", R"("StartDate": "14/02", "EndDate": "17/02")",
         [](PromoApp& a) { a.Later(44 * kDayMillis); }, ""},
        {"the window's last day", R"("StartDate": "14/02", "EndDate": "17/02")",
         [](PromoApp& a) { a.Later(48 * kDayMillis - kMinuteMillis); }, ""},
        {"after the window", R"("StartDate": "14/02", "EndDate": "17/02")", [](PromoApp& a) { a.Later(48 * kDayMillis); },
         "StartDate EndDate"},
        {"a window across New Year", R"("StartDate": "20/12", "EndDate": "05/01")", nullptr, "StartDate EndDate"},
        {"only one end of the window", R"("StartDate": "20/12")", nullptr, ""},
        {"after a promotion never completed", "\"" + cyrillicA + R"(fterCompletePromo": "other")", nullptr,
         cyrillicA + "fterCompletePromo"},
        {"after the end of a promotion that no record has", R"("AfterEndedPomo": "nobody")", nullptr, ""},
        {"after the end of a promotion never started", R"("AfterEndedPomo": "p")", nullptr, "AfterEndedPomo"},
        {"completed as often as allowed", R"("MaxCompleteCount": 1)",
         [](PromoApp& a) { a.manager->CompletePromo(*a.manager->GetPromoConfigByID("p")); }, "MaxCompleteCount"},
        {"a custom behaviour that refuses", R"("CustomPromoBehavior": "Test/No")", nullptr, "CUSTOM"},
        {"a custom behaviour that agrees", R"("CustomPromoBehavior": "Test/Yes")", nullptr, ""},
        {"a custom behaviour without the interface", R"("CustomPromoBehavior": "Test/Nothing")", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app for each case starts again from the install moment with a new record, so time
        // passed or a completion made in one case cannot change the next.
        PromoApp app({One(c.members)});
        // Calling an empty std::function throws, hence the test before the call.
        if (c.before) c.before(app);
        EXPECT_EQ(app.Reason("p"), c.reason);
    }
}

// Follows one timed run from its start through its end and rest. ActivePeriod is in minutes and
// ShowInterval in hours, and an interval of 0 means that the run never comes back.
TEST(PromoVisibility, ATimedRunRestsAndBeginsAgainOnlyWithAnInterval) {
    struct Case {
        const char* what;
        int showInterval;
        // Must be in ascending order, because the loop moves the clock forward by the difference
        // between neighbours.
        std::vector<std::pair<std::int64_t, std::string>> checks;  // minutes after the show, reason
    };
    // With a period of 120 minutes the run is open at 119 and over at 121. A rest of 24 hours adds
    // 1440 minutes, so the promotion returns around minute 1560, which is 26 * 60, checked one
    // minute to either side. Without an interval it is still refused after 30 days.
    const std::vector<Case> cases = {
        {"no interval", 0, {{119, ""}, {121, "ActivePeriod"}, {60 * 24 * 30, "ActivePeriod"}}},
        {"a day's rest", 24, {{119, ""}, {121, "ActivePeriod"}, {26 * 60 - 1, "ActivePeriod"}, {26 * 60 + 1, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PromoApp app({One(R"("ActivePeriod": 120, "ShowInterval": )" + std::to_string(c.showInterval))});
        int started = 0;
        app.manager->PromoStarted.Subscribe(app.ads.owner, [&](const PromoConfig&) { ++started; });
        app.manager->ShowPromo("p");
        // No frame is stepped before this check: the event is raised inside ShowPromo. The later
        // checks measure from this start, so the test stops here if it did not happen.
        ASSERT_EQ(started, 1);
        std::int64_t at = 0;
        for (const auto& [minutes, reason] : c.checks) {
            // Later() is relative, so the part already passed is taken off: going from minute 119
            // to 121 advances by 2.
            app.Later((minutes - at) * kMinuteMillis);
            at = minutes;
            EXPECT_EQ(app.Reason("p"), reason) << minutes << " minutes after the show";
        }
        app.manager->ShowPromo("p");
        // A new run begins only once the rest is over.
        EXPECT_EQ(started, c.showInterval > 0 ? 2 : 1);
        // A second run replaces the start date kept for the id instead of adding another entry, so
        // the record has one date after one run or two.
        EXPECT_EQ(app.manager->SaveRecord().StartDates.size(), 1u);
    }
}

TEST(PromoVisibility, ADateThatDoesNotReadHidesItsPromotionWithOneWarning) {
    struct Case {
        const char* what;
        std::string members;
        std::string storedStart;  // written into the record before the checks
    };
    const std::vector<Case> cases = {
        {"a day that does not exist", R"("StartDate": "30/02", "EndDate": "03/03")", ""},
        {"a date in another form", R"("StartDate": "1/1", "EndDate": "31/12")", ""},
        {"a stored start that does not read", R"("ActivePeriod": 60)", "yesterday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PromoApp app({One(c.members)});
        if (!c.storedStart.empty()) {
            app.manager->ShowPromo("p");
            // Element 0 exists because ShowPromo has just recorded a start. SaveRecord() gives a
            // const reference to the manager's own record, and the cast lets the test spoil the
            // value that the next check will read.
            const_cast<PromoSaveVO&>(app.manager->SaveRecord()).StartDates[0].Value = c.storedStart;
        }
        // Cleared after the set-up, so the count below holds just the warnings raised while
        // checking.
        app.T().log.Clear();
        // Asks again and again, directly and through the banner list, with a frame after each
        // round. The promotion must stay hidden throughout, yet the log may gain one warning in
        // total, not one per question or per frame.
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(app.manager->IsPromoCanBeShowed(*app.manager->GetPromoConfigByID("p")));
            app.manager->GetAllPromoMainBanners();
            app.Step();
        }
        EXPECT_EQ(app.T().log.Count(base::LogLevel::Warning), 1);
    }
}

// An unreadable install date is replaced by a fixed moment. Were "now" taken afresh at each
// question, the days since install would stay at 0 and the promotion would still be refused after
// the two days that pass below.
TEST(PromoVisibility, AnInstallDateThatDoesNotReadCountsFromNowWithOneWarning) {
    PromoApp before({One(R"("MinDaysAfterInstall": 2)")});
    const_cast<PromoSaveVO&>(before.manager->SaveRecord()).InstallDate = "not a date";
    before.T().log.Clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(before.Reason("p"), "MinDaysAfterInstall");
    EXPECT_EQ(before.T().log.Count(base::LogLevel::Warning), 1);
    before.Later(2 * kDayMillis);
    EXPECT_EQ(before.Reason("p"), "");
}

/// Five promotions at `Main` in the authors' order, with priorities; `e` and `b` share one.
constexpr const char* kFive = R"("MaxPromoShowCount": 3, "PromoConfigs": [
    {"PromoID": "a", "PopupID": "Vip", "Priority": 1, "Placements": ["Main"]},
    {"PromoID": "b", "PopupID": "Vip", "Priority": 5, "Placements": ["Main", "Shop"]},
    {"PromoID": "c", "PopupID": "Vip", "Priority": 9, "Placements": ["main"]},
    {"PromoID": "d", "PopupID": "Vip", "Priority": 0, "Placements": ["Main"]},
    {"PromoID": "e", "PopupID": "Vip", "Priority": 5, "Placements": ["Main"]},
    {"PromoID": "f", "PopupID": "Vip", "Priority": 7, "Placements": []}])";

// The report on Main queues five promotions in the order c (9), e (5), b (5), a (1), d (0). The
// placement "main" of c matches in spite of its case, and f, which lists no placement, stays out
// although its priority is 7. MaxPromoShowCount is 3, so c, e and b show; the queue is then
// emptied, and a and d do not come.
TEST(PromoQueue, AReportShowsTheFirstAtOnceAndTheNextTwoAsPopupsClose) {
    PromoApp app({kFive});
    app.manager->CheckPromoPlacement(PLACE::Main);
    app.Step(2);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"c"});
    app.CloseFront();
    app.Step(2);
    // Of equal priorities the one later in the record comes first.
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"e"});
    app.CloseFront();
    app.Step(2);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"b"});
    app.CloseFront();
    app.Step(2);
    EXPECT_TRUE(app.Shown().empty());
    EXPECT_EQ(app.manager->QueuedCount(), 0u);
}

TEST(PromoQueue, ANewReportDiscardsWhatWasQueuedAndAnInvisibleEntryWaitsForTheNextSignal) {
    // A replace of length 0 is an insertion. The text searched for occurs in e alone, since the
    // placement list of b goes on with "Shop", so only e gets a limit of one completion. If kFive
    // changed and the text were missing, replace would throw for a position out of range.
    PromoApp app({std::string(kFive).replace(std::string(kFive).find(R"("Priority": 5, "Placements": ["Main"])"), 0,
                                             R"("MaxCompleteCount": 1, )")});
    app.manager->CheckPromoPlacement(PLACE::Main);
    app.Step(2);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"c"});
    // Completes e while it waits in the queue. It was visible when the report was made, so its
    // refusal comes when its turn is reached.
    app.manager->CompletePromo(*app.manager->GetPromoConfigByID("e"));
    app.CloseFront();  // e is dropped at its turn and nothing else shows
    app.Step(2);
    EXPECT_TRUE(app.Shown().empty());
    // Of the five queued, c was shown and e dropped, which leaves b, a and d waiting for another
    // signal.
    EXPECT_EQ(app.manager->QueuedCount(), 3u);
    // Only b lists Shop. Had the new report added to the old queue, a and d would still be counted
    // after b is shown.
    app.manager->CheckPromoPlacement(PLACE::Shop);
    app.Step(2);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"b"});
    EXPECT_EQ(app.manager->QueuedCount(), 0u);
}

TEST(PromoQueue, OneTimeForSessionHoldsForReportsButNotForAShowById) {
    PromoApp app({One(R"("OneTimeForSession": true)")});
    app.manager->CheckPromoPlacement(PLACE::Main);
    app.Step(2);
    app.CloseFront();
    app.manager->CheckPromoPlacement(PLACE::Main);
    app.Step(2);
    // The first read since the app started, so it covers both reports: a single "p" proves that
    // the second one showed nothing.
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"p"});
    app.CloseFront();
    app.manager->ShowPromo("p");
    app.Step(2);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"p"});
}

// The id "interstitial" is the reserved one: its turn shows an advert, and the entry therefore
// names no popup.
constexpr const char* kBetweenLevels = R"("MaxPromoShowCount": 3, "PromoConfigs": [
    {"PromoID": "interstitial", "Priority": 10, "Placements": ["Playnext"]},
    {"PromoID": "sale", "PopupID": "Sale", "Priority": 1, "Placements": ["Playnext"]}])";

TEST(PromoQueue, TheReservedPromotionShowsAnInterstitialAndTheNextComesWhenItCloses) {
    PromoApp app({kBetweenLevels});
    app.manager->CheckPromoPlacement(PLACE::Playnext);
    app.Step(2);
    EXPECT_EQ(app.ads.fake->calls.back(), "ShowInterstitial Playnext");
    EXPECT_TRUE(app.Shown().empty());  // an advert sends no promotion event
    // An advert leaves no start date in the record, unlike a promotion shown through its popup.
    EXPECT_TRUE(app.manager->SaveRecord().StartDates.empty());
    // The close of the advert is what moves the queue on, as the close of a popup does for an
    // ordinary promotion.
    app.ads.fake->InterstitialClosed.Raise();
    app.ads.fake->InterstitialClosed.Raise();  // a second close moves nothing
    app.Step(2);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"sale"});
}

TEST(PromoQueue, WithoutAReadyInterstitialTheReservedPromotionGivesWayAndCounts) {
    struct Case {
        const char* what;
        bool readyAtReport;
        std::vector<std::string> shown;
    };
    // Not ready at the report, the advert takes no place in the queue, and the limit of three
    // admits sale, last and extra. Ready at the report, it uses the second of the three shows
    // although it is skipped, last uses the third, and extra is cut off.
    const std::vector<Case> cases = {
        {"not ready at the report: never queued", false, {"sale", "last", "extra"}},
        // The skipped advert and the promotion taken in its place both count towards three.
        {"ready at the report, gone at its turn: the next at once", true, {"sale", "last"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PromoApp app({R"("MaxPromoShowCount": 3, "PromoConfigs": [
            {"PromoID": "sale", "PopupID": "Sale", "Priority": 20, "Placements": ["Playnext"]},
            {"PromoID": "interstitial", "Priority": 10, "Placements": ["Playnext"]},
            {"PromoID": "last", "PopupID": "Vip", "Priority": 5, "Placements": ["Playnext"]},
            {"PromoID": "extra", "PopupID": "Vip", "Priority": 1, "Placements": ["Playnext"]}])"});
        app.ads.fake->interstitialReady = c.readyAtReport;
        app.manager->CheckPromoPlacement(PLACE::Playnext);
        app.Step(2);
        // The sale popup is open at this point, so readiness is lost between the queueing of the
        // advert and its turn.
        app.ads.fake->interstitialReady = false;
        std::vector<std::string> shown;
        // Four rounds are one more than the limit, so a fourth promotion that wrongly appeared
        // would be collected too.
        for (int i = 0; i < 4; ++i) {
            for (const auto& id : app.Shown()) shown.push_back(id);
            app.CloseFront();
            app.Step(2);
        }
        EXPECT_EQ(shown, c.shown);
        const auto& calls = app.ads.fake->calls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowInterstitial Playnext"), 0);
    }
}

TEST(PromoQueue, AnInterstitialThatCannotDisplayDoesNotStallTheQueue) {
    PromoAppOptions options{kBetweenLevels};
    options.simulatedAdverts = true;
    options.advertRules.show = sandbox::AnswerRule::Fail();
    PromoApp app(options);
    // Readiness has to hold first. Otherwise the advert would not be queued, and the test would
    // pass without trying a show that fails.
    ASSERT_TRUE(app.adverts->IsAnyInterstitialReady(PLACE::Promo));
    app.manager->CheckPromoPlacement(PLACE::Playnext);
    app.ads.Pass(0.5);
    EXPECT_EQ(app.Shown(), std::vector<std::string>{"sale"});
    // A failed show must not leave the game's sound paused.
    EXPECT_FALSE(engine::Audio::IsPaused());
}

// Follows one completion into the save file, then starts new apps on the same storage at two later
// moments to see when the completion stops counting.
TEST(PromoRecord, CompletionsAreSavedAndReadBackAndCountersResetAfterTheirDays) {
    const std::string record = One(R"("MaxCompleteCount": 1, "CompleteCounterResetDays": 7)");
    auto first = std::make_unique<PromoApp>(PromoAppOptions{record});
    EXPECT_TRUE(first->T().log.Contains("PromoManager CheckPromoPlacement NewLoading"));
    first->manager->ShowPromo("p");
    first->manager->CompletePromo(*first->manager->GetPromoConfigByID("p"));
    EXPECT_EQ(first->ads.analytics->events.back(), "vx_promo_completed 0 pr_content_id=p");
    first->ads.Pass(1);  // the save is written
    const auto document = base::Json::Parse(*first->T().files.ReadFile("save.json"));
    ASSERT_TRUE(document);
    const base::Json* stored = document->Find("promo");
    ASSERT_NE(stored, nullptr);
    // The record is stored as a string in URL-escaped JSON inside the save document, so it has to
    // be unescaped and parsed a second time.
    const auto promo = base::Json::Parse(base::UrlUnescape(stored->Find("promo")->AsString()));
    ASSERT_TRUE(promo);
    // Compares the whole text, which fixes the names and order of the members as well as the date
    // format. The dates are equal because no time passes before the show and the completion.
    EXPECT_EQ(promo->Dump(),
              R"({"InstallDate":"01/01/2027 00:00:00","CompleteCounters":[{"Key":"p","Value":1}],)"
              R"("StartDates":[{"Key":"p","Value":"01/01/2027 00:00:00"}],)"
              R"("CompleteDates":[{"Key":"p","Value":"01/01/2027 00:00:00"}]})");
    first->T().Quit();

    struct Case {
        const char* what;
        std::int64_t away;
        std::string reason;
    };
    // The counter resets when more than 7 whole days have gone by. Eight days less a minute counts
    // as 7 and still refuses; the full 8 days let the promotion show again.
    for (const Case& c : {Case{"a week later", 8 * kDayMillis - kMinuteMillis, "MaxCompleteCount"},
                          Case{"the eighth whole day", 8 * kDayMillis, ""}}) {
        SCOPED_TRACE(c.what);
        // The new app takes over the economy of the first, which is why the first is quit but kept
        // alive until the test ends.
        PromoApp again({record, false, {}, &first->ads.economy, c.away});
        // Tells a record that was read back from a new one, whose line says NewLoading; neither
        // text contains the other.
        EXPECT_TRUE(again.T().log.Contains("PromoManager CheckPromoPlacement Loading"));
        EXPECT_EQ(again.Reason("p"), c.reason);
        EXPECT_EQ(again.manager->SaveRecord().InstallDate, "01/01/2027 00:00:00");
    }
}

TEST(PromoShow, EveryRecordOfAnIdShowsAndAPlainPopupOpensWithoutTheEvent) {
    PromoApp app({R"("PromoConfigs": [{"PromoID": "twice", "PopupID": "Vip", "Priority": 1},
        {"PromoID": "twice", "PopupID": "Sale", "Priority": 2}, {"PromoID": "plain", "PopupID": "Settings"}])"});
    // With a repeated id the lookup gives a single record, here the one with the higher priority,
    // whereas ShowPromo opens a popup for each of the two.
    EXPECT_EQ(app.manager->GetPromoConfigByID("twice")->PopupID, "Sale");
    app.manager->ShowPromo("twice");
    app.Step(3);
    EXPECT_EQ(app.Shown(), (std::vector<std::string>{"twice", "twice"}));
    EXPECT_EQ(app.popups->GetOpenPopupsCount(), 2);
    app.manager->ShowPromo("plain");
    app.Step(3);
    EXPECT_TRUE(app.popups->IsPopupShowing(POPUP::Settings));
    // The event comes from popups that take up their promotion. Settings is a plain popup, so it
    // opens but the log line is the only trace of the promotion.
    EXPECT_TRUE(app.Shown().empty());
    EXPECT_TRUE(app.T().log.Contains("Promo plain didn't call InitPromo in Popup Settings"));
}

TEST(PromoShow, APopupWhosePromotionCanNoLongerShowClosesAtOnce) {
    PromoApp app({One(R"("MaxCompleteCount": 1)")});
    app.manager->ShowPromo("p");
    // Must come before the Step: the popup has been asked for but is not open yet, and it finds
    // its promotion used up when it opens.
    app.manager->CompletePromo(*app.manager->GetPromoConfigByID("p"));
    app.Step(3);
    EXPECT_EQ(app.popups->GetOpenPopupsCount(), 0);
    EXPECT_TRUE(app.T().log.Contains("PromoPopup can't be shown cause promo can't be"));
}

TEST(PromoBanners, ListsHoldShowablePromotionsWithBannersHighestFirstAndTimedOnesOnceStarted) {
    PromoApp app({R"("PromoConfigs": [
        {"PromoID": "low", "Priority": 1, "MainPromoBanner": "Banner/Low", "ShopPromoBanner": "Banner/Shop"},
        {"PromoID": "high", "Priority": 4, "MainPromoBanner": "Banner/High"},
        {"PromoID": "timed", "PopupID": "Vip", "Priority": 9, "ActivePeriod": 60, "MainPromoBanner": "Banner/Timed"},
        {"PromoID": "hidden", "Priority": 9, "Weekdays": ["Monday"], "MainPromoBanner": "Banner/Hidden"}])"});
    auto ids = [](const std::vector<const PromoConfig*>& list) {
        std::vector<std::string> out;
        for (const PromoConfig* p : list) out.push_back(p->PromoID);
        return out;
    };
    // Both promotions of priority 9 are missing: "timed" has not started its run, and "hidden" is
    // for Mondays while the clock stands on a Friday.
    EXPECT_EQ(ids(app.manager->GetAllPromoMainBanners()), (std::vector<std::string>{"high", "low"}));
    EXPECT_EQ(ids(app.manager->GetAllPromoShopBanners()), std::vector<std::string>{"low"});
    app.manager->ShowPromo("timed");
    EXPECT_EQ(ids(app.manager->GetAllPromoMainBanners()), (std::vector<std::string>{"timed", "high", "low"}));
    // One minute past the 60 of the run. With no interval set, the banner goes as soon as the run
    // is over.
    app.Later(61 * kMinuteMillis);
    EXPECT_EQ(ids(app.manager->GetAllPromoMainBanners()), (std::vector<std::string>{"high", "low"}));
}

TEST(PromoManagerStartUp, ShowsTheBannerOfAReportedPlacementAndBindsItselfForOthers) {
    PromoApp app({One("")});
    EXPECT_EQ(ServiceLocator::Get<IPromoManager>(), app.manager);
    // Drops the advert calls made during start-up, so the first one left belongs to the report.
    app.ads.fake->calls.clear();
    app.manager->CheckPromoPlacement(PLACE::Main);
    EXPECT_EQ(app.ads.fake->calls.front(), "ShowBanner BANNER BOTTOM Main");
}

}  // namespace
}  // namespace Vexmoor::Promo::Testing
