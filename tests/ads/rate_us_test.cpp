#include <gtest/gtest.h>

#include "ads/rateus/rate_us.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "sandbox/sandbox_in_app_review.h"
#include "tests/ads/ads_app.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Rateus {
namespace {

/// The popup's parts as its template names them; the rate button only when asked for.
std::string PopupTemplate(bool withButton) {
    std::string stars;
    for (int n = 1; n <= 5; ++n) {
        // fmt reads a doubled brace as one literal brace, so the JSON braces are doubled and the
        // single pairs are the places to fill: the comma that goes before each star but the first,
        // and its number.
        stars += fmt::format(R"({}{{"name": "S{}", "components": [{{"type": "Image"}}]}})", n > 1 ? "," : "", n);
    }
    // The order in Steps gives the numbers the tests use: 0 Choose, 1 Spare, 2 Happy, 3 Sorry. The
    // Rate object is present either way; withButton decides only whether the popup refers to it.
    return fmt::format(R"({{"name": "RateUs", "active": false,
        "components": [{{"type": "Canvas", "sortingOrder": 100}}, {{"type": "RateUsPopup", "PopupUniqueID": "RateUs",
          {} "Steps": ["Choose", "Spare", "Happy", "Sorry"],
          "Stars": ["Stars/S1", "Stars/S2", "Stars/S3", "Stars/S4", "Stars/S5"],
          "ChoisedStarColor": "#ff0000", "NotChoisedStarColor": "#0000ff", "ReviewText": "Sorry/Review",
          "ReviewTexts": ["one", "two", "three", "four", "five"]}}],
        "children": [{{"name": "Choose"}}, {{"name": "Spare"}},
          {{"name": "Happy", "children": [{{"name": "Rate", "components": [{{"type": "Button"}}, {{"type": "RateUsButton"}}]}}]}},
          {{"name": "Sorry", "children": [{{"name": "Review", "components": [{{"type": "Text"}}, {{"type": "UniversalText"}}]}}]}},
          {{"name": "Stars", "children": [{}]}}]}})",
                       withButton ? R"("_rateUsButton": "Happy/Rate",)" : "", stars);
}

constexpr const char* kSheet = R"({"name": "SimulatedReviewSheet", "active": false, "children": [{"name": "Sheet", "children": [
    {"name": "Stars", "children": [
      {"name": "Star1", "components": [{"type": "Button"}]}, {"name": "Star2", "components": [{"type": "Button"}]},
      {"name": "Star3", "components": [{"type": "Button"}]}, {"name": "Star4", "components": [{"type": "Button"}]},
      {"name": "Star5", "components": [{"type": "Button"}]}]},
    {"name": "Submit", "components": [{"type": "Button"}]}, {"name": "NotNow", "components": [{"type": "Button"}]}]}]})";

/// The wallet, analytics, the popup service and the stand-in review, with the rate-us popup's template.
struct RateUsApp {
    // Declared before the review, so it is destroyed after it; the review was built on a system
    // that belongs to this app.
    Ads::Testing::AdsApp ads;
    std::unique_ptr<sandbox::SandboxInAppReview> review;

    explicit RateUsApp(bool withButton = false) {
        auto& t = ads.economy.t;
        t.files.Put("assets/Popups/RateUs.json", PopupTemplate(withButton));
        t.files.Put("assets/Sandbox/ReviewSheet.json", kSheet);
        review = std::make_unique<sandbox::SandboxInAppReview>(t.app->AddSystem<sandbox::LateAnswers>());
        // The backend gets a plain pointer and ownership stays here, so the review has to outlive
        // its use by the app.
        InAppReviewBackend::Current().review = review.get();
        ads.economy.Start<UI::PopupsManager>("Popups");
    }
    // Quits in the destructor's body, while the review still exists; the members are destroyed
    // after that.
    ~RateUsApp() { ads.economy.t.Quit(); }

    UI::IPopupsManager& Popups() { return *ServiceLocator::Get<UI::IPopupsManager>(); }
    // Gives null when the popup is no longer the current one after two frames, which can happen
    // when it presses its own rate button. The tests with the button wired therefore do not use
    // the result.
    RateUsPopup* Open() {
        Popups().ShowPopupAsync(POPUP::RateUs, UI::PopupShow::STACK);
        ads.economy.t.Step(2);
        return dynamic_cast<RateUsPopup*>(Popups().GetCurrentPopup());
    }
    void PressOnSheet(const std::string& path) {
        engine::Object* sheet = review->Sheet();
        // A failed ASSERT returns from this helper only, and the test that called it goes on.
        ASSERT_NE(sheet, nullptr);
        sheet->Find(path)->GetComponent<engine::Button>()->Press();
    }
    /// The prompt's own analytics events, without the popup service's.
    std::vector<std::string> Events() {
        std::vector<std::string> own;
        for (const auto& event : ads.analytics->events) {
            if (event.starts_with("vx_rateus_")) own.push_back(event);
        }
        return own;
    }
    test::CapturedLog& Log() { return ads.economy.t.log; }
};

TEST(RateUsPromo, AllowsThePromptUntilThisVersionWasRated) {
    struct Case {
        const char* stored;  // null: never rated
        const char* running;
        bool allowed;
    };
    // The running version is compared with the stored one for being different: 1.0.0 stored and
    // 1.0.0 running refuses, while 1.1.0 running allows the prompt again.
    const Case cases[] = {{nullptr, "1.0.0", true}, {"1.0.0", "1.0.0", false}, {"1.0.0", "1.1.0", true}, {"", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        test::TestApp t;
        t.device.version = c.running;
        // Null leaves the key unset, which is the state of a player who has not rated yet.
        if (c.stored != nullptr) engine::Prefs::SetString(kLastVersionKey, c.stored);
        EXPECT_EQ(RateUsPromo().CanBeShowed(), c.allowed);
    }
}

TEST(RateUsPopup, AChoiceOfStarsColoursThemAndLeadsToItsStep) {
    struct Case {
        std::string platform;
        int star;
        int step;
        int coloured;
        std::string text;
    };
    // Up to 3 stars leads to step 3, Sorry, and from 4 to step 2, Happy. A choice of 2 colours two
    // stars and picks the second text, "two". A choice of 6 goes past both lists, so all five
    // stars are coloured and no text is picked.
    const Case cases[] = {
        {"Test", 2, 3, 2, "two"}, {"Test", 3, 3, 3, "three"}, {"Test", 4, 2, 4, "four"}, {"Test", 5, 2, 5, "five"},
        // More stars than texts leaves the text as it was.
        {"Test", 6, 2, 5, ""},
        // On an iPhone the stars do nothing: the popup opens at its last step with five stars.
        {"iOS", 2, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform + " " + std::to_string(c.star));
        RateUsApp app;
        app.ads.economy.t.device.platformName = c.platform;
        RateUsPopup* popup = app.Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ActiveStep(), c.platform == "iOS" ? 2 : 0);
        popup->StarChoised(c.star);
        EXPECT_EQ(popup->ActiveStep(), c.step);
        // Checks the four steps, so a step left active beside the right one fails too.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(popup->Steps[static_cast<std::size_t>(i)]->ActiveSelf(), i == c.step) << i;
        }
        int coloured = 0;
        for (const auto& star : popup->Stars) coloured += star->Color() == base::Color{1, 0, 0, 1} ? 1 : 0;
        EXPECT_EQ(coloured, c.coloured);
        EXPECT_EQ(popup->ReviewText->GetText(), c.text);
        EXPECT_EQ(app.Events(), std::vector<std::string>{"vx_rateus_show 0"});
        // Choosing stars records neither a completion nor the version. The rate button is not
        // wired in this test, so the prompt would still be allowed.
        EXPECT_FALSE(engine::Prefs::HasKey(kLastVersionKey));
    }
}

TEST(RateUs, OnThisStoreThePromptHandsOverToTheInAppReviewAndIsNotAskedAgainInThisVersion) {
    struct Case {
        std::vector<int> starsTapped;
        const char* answer;
        sandbox::SandboxInAppReview::Answer expected;
    };
    // Taps replace each other: 2 and then 4 submits 4. NotNow also counts as an answer, but with 0
    // stars even after 5 was tapped.
    const Case cases[] = {
        {{2, 4}, "Sheet/Submit", {true, 4}},
        {{5}, "Sheet/NotNow", {true, 0}},
        {{}, "Sheet/NotNow", {true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        RateUsApp app(true);
        app.Open();
        // The popup's first frame clicked its rate button: the popup is gone, the version recorded.
        app.ads.economy.t.StepSeconds(0.5);
        EXPECT_FALSE(app.Popups().IsPopupShowing(POPUP::RateUs));
        EXPECT_EQ(engine::Prefs::GetString(kLastVersionKey), "1.0.0");
        EXPECT_FALSE(RateUsPromo().CanBeShowed());
        EXPECT_EQ(app.Events(), (std::vector<std::string>{"vx_rateus_show 0", "vx_rateus_completed 0"}));

        ASSERT_NE(app.review->Sheet(), nullptr);
        auto* sheet = app.review->Sheet()->GetComponent<sandbox::SandboxReviewSheet>();
        // Submit cannot be pressed before a star is chosen, so a submitted answer has at least
        // one.
        EXPECT_FALSE(app.review->Sheet()->Find("Sheet/Submit")->GetComponent<engine::Button>()->Interactable());
        for (const int star : c.starsTapped) app.PressOnSheet(fmt::format("Sheet/Stars/Star{}", star));
        EXPECT_EQ(sheet->Chosen(), c.starsTapped.empty() ? 0 : c.starsTapped.back());
        app.PressOnSheet(c.answer);
        app.ads.economy.t.Step(3);
        EXPECT_EQ(app.review->Sheet(), nullptr);
        EXPECT_EQ(app.review->LastAnswer().answered, c.expected.answered);
        EXPECT_EQ(app.review->LastAnswer().stars, c.expected.stars);
        // The root object made for the review has to go once the sheet is answered, or it would
        // stay in the scene.
        EXPECT_EQ(engine::World::Current().ActiveScene().FindRoot("InAppReview"), nullptr);
        EXPECT_EQ(app.Log().Count(base::LogLevel::Error), 0);
    }
}

TEST(RateUs, OfflineTheReviewQuietlyShowsNothingAndTheVersionStaysRecorded) {
    RateUsApp app(true);
    app.ads.economy.t.device.reachable = false;
    app.Open();
    app.ads.economy.t.StepSeconds(1);
    EXPECT_EQ(app.review->Sheet(), nullptr);
    // The request is made even offline. It ends without a sheet and without an error in the log,
    // unlike a request that fails.
    EXPECT_EQ(app.review->Requests(), 1);
    EXPECT_EQ(engine::World::Current().ActiveScene().FindRoot("InAppReview"), nullptr);
    EXPECT_EQ(app.Log().Count(base::LogLevel::Error), 0);
    EXPECT_EQ(engine::Prefs::GetString(kLastVersionKey), "1.0.0");
}

TEST(RateUs, AReviewThatCannotStartLogsOneErrorAndTheVersionStaysRecorded) {
    struct Case {
        sandbox::AnswerRule request, launch;
        const char* error;
    };
    // The first case fails at the request, so its launch rule is not reached. The second gets its
    // review after 0.2 seconds, well within the half second stepped below, and then fails at the
    // launch.
    const Case cases[] = {
        {sandbox::AnswerRule::Fail(), sandbox::AnswerRule::AtOnce(), "error with request review info.\nRequestFailed"},
        {sandbox::AnswerRule::Late(0.2), sandbox::AnswerRule::Fail(), "error with launch review flow.\nLaunchFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        RateUsApp app(true);
        // Set before Open(), because the popup asks for the review in its first frames and would
        // otherwise do so under the default rules.
        app.review->rules = {c.request, c.launch};
        app.Open();
        app.ads.economy.t.StepSeconds(0.5);
        EXPECT_EQ(app.review->Sheet(), nullptr);
        EXPECT_EQ(app.Log().Count(base::LogLevel::Error), 1);
        // The message begins with the component and the name of its object, Rate, followed by the
        // stage that failed and its error code.
        EXPECT_TRUE(app.Log().Contains("RateUsButton on Rate " + std::string(c.error)));
        EXPECT_EQ(engine::Prefs::GetString(kLastVersionKey), "1.0.0");
    }
}

}  // namespace
}  // namespace Vexmoor::Rateus
