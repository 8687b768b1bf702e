#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "platform/in_app_review.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// Ticks a shown stand-in review sheet: its five stars, "Submit" once a star is chosen, "Not now".
class SandboxReviewSheet : public engine::Component {
public:
    /// The stars given (1 to 5), or 0 for "Not now".
    std::function<void(int stars)> onAnswered;

    void OnFirstFrame() override;
    void Choose(int stars);
    void Answer(int stars);
    int Chosen() const { return chosen; }
    static void Describe(engine::TypeBuilder<SandboxReviewSheet>& b);

private:
    void ShowState();
    int chosen = 0;
    bool answered = false;
};

/// Stands in for the store's in-app review: a review sheet over the game, plainly labelled as
/// simulated, with five stars and "Not now". As the real one, it tells the game nothing of the
/// answer (a test reads it here), and offline it quietly shows nothing. Each step answers as its
/// rule says.
class SandboxInAppReview : public platform::IInAppReview {
public:
    struct Rules {
        AnswerRule request = AnswerRule::Late(0.3);
        /// Fail: the sheet cannot open.
        AnswerRule launch = AnswerRule::AtOnce();
    };
    /// What the player did on the last sheet.
    struct Answer {
        bool answered = false;
        int stars = 0;  // 0: "Not now"
    };
    Rules rules;
    static constexpr const char* kSheetTemplate = "Sandbox/ReviewSheet";

    /// The answers outlive the stand-in's use.
    explicit SandboxInAppReview(LateAnswers& answers) : answers(answers) {}

    void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) override;
    void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done) override;

    Answer LastAnswer() const { return last; }
    int Requests() const { return requests; }
    /// The sheet up now, or null.
    engine::Object* Sheet() const { return sheet.Get(); }

private:
    LateAnswers& answers;
    std::uint64_t lastInfo = 0;
    int requests = 0;
    Answer last;
    engine::Ref<engine::Object> sheet;
};

}  // namespace sandbox
