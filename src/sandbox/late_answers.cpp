#include "sandbox/late_answers.h"

#include "engine/core/time.h"

namespace sandbox {

void LateAnswers::Answer(const AnswerRule& rule, std::function<void()> answer, std::function<void()> failure) {
    switch (rule.kind) {
        case AnswerRule::Kind::AtOnce: answer(); return;
        case AnswerRule::Kind::Fail: failure(); return;
        case AnswerRule::Kind::Never: return;
        case AnswerRule::Kind::Late:
            waiting.push_back({engine::Time::RealtimeSinceStartup() + rule.delaySeconds, std::move(answer)});
            return;
    }
}

void LateAnswers::OnLoads() {
    const double now = engine::Time::RealtimeSinceStartup();
    // An answer may ask for more: take the due ones out before running any.
    std::vector<std::function<void()>> due;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->at <= now) {
            due.push_back(std::move(it->answer));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& answer : due) answer();
}

}  // namespace sandbox
