#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/application.h"

namespace sandbox {

/// How a stand-in answers one kind of request, so that a test can reach every path of its caller.
struct AnswerRule {
    enum class Kind : std::uint8_t { AtOnce, Late, Fail, Never };
    Kind kind = Kind::AtOnce;
    double delaySeconds = 0;  // real seconds, for Late

    static AnswerRule AtOnce() { return {}; }
    static AnswerRule Late(double seconds) { return {Kind::Late, seconds}; }
    static AnswerRule Fail() { return {Kind::Fail, 0}; }
    static AnswerRule Never() { return {Kind::Never, 0}; }
};

/// Answers that are due later, delivered on the main thread at the loads stage of a frame, as a
/// real service's callbacks would be. Answers still waiting when it ends are dropped.
class LateAnswers : public engine::EngineSystem {
public:
    /// Runs `answer` now, later or never, as the rule says; a failing rule runs `failure` instead.
    void Answer(const AnswerRule& rule, std::function<void()> answer, std::function<void()> failure);
    void OnLoads() override;

private:
    struct Due {
        double at;
        std::function<void()> answer;
    };
    std::vector<Due> waiting;
};

}  // namespace sandbox
