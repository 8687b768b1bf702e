#include "base/failure_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// What a caller logs for a sequence of outcomes ("" a success, any other text a failure): the
/// first failure of each run, and "<failure> x<repeats>" once a run that repeated itself ends.
std::vector<std::string> Logged(const std::vector<std::string>& outcomes) {
    base::FailureRun run;
    std::vector<std::string> lines;
    for (const auto& outcome : outcomes) {
        const bool first = outcome.empty() ? (run.Succeed(), false) : run.Fail(outcome);
        if (const auto ended = run.TakeEnded()) lines.push_back(ended->failure + " x" + std::to_string(ended->repeats));
        if (first) lines.push_back(outcome);
    }
    return lines;
}

TEST(FailureRun, TellsTheFirstOfARunAndItsCountWhenItEnds) {
    struct Case {
        std::vector<std::string> outcomes;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {{"refused", "refused", "refused", ""}, {"refused", "refused x2"}},
        {{"refused", ""}, {"refused"}},  // a single failure needs no count
        {{"refused", "refused", "timed out", "timed out", ""}, {"refused", "refused x1", "timed out", "timed out x1"}},
        {{"", "refused", "", "refused"}, {"refused", "refused"}},
        {{"refused", "refused"}, {"refused"}},  // still failing: the count waits for the end
    };
    for (const Case& c : cases) EXPECT_EQ(Logged(c.outcomes), c.logged);
}

}  // namespace
