/*
 * Exercises how data-lake rules are judged and acted on. Condition tokens are parsed from JSON
 * text and given to EventTrigger::EvaluateCondition with an event's parameters, so a table row
 * needs just the tokens, the verdict and a piece of the log. The later tests build triggers and a
 * repeat condition around an ExecutionCountManager that the test owns and passes in. Each test
 * makes its own TestApp first, and expected messages are looked up in that app's log.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "datalake/event_trigger.h"
#include "tests/support/test_app.h"

namespace {

using VexmoorDL::EventTrigger;
using VexmoorDL::Map;
using VexmoorDL::Value;

// Tokens stand in postfix order, operands before the operator that takes them. For example p
// level, i 6, "less than" asks whether 5 < 6 and so fires.
struct Case {
    const char* tokens;
    bool fires;
    const char* warning;  // part of the expected warning, or ""
};

class ConditionTable : public ::testing::TestWithParam<Case> {};

TEST_P(ConditionTable, EvaluatesAgainstTheEventsParameters) {
    test::TestApp t;
    Map parameters;
    // The stored type decides what a value can be compared with. An i token matches both the int32
    // level and the int64 coins, while f 5 against level is a type mismatch and gives false.
    parameters.Set("level", Value(std::int32_t{5}));
    parameters.Set("coins", Value(std::int64_t{120}));
    parameters.Set("ratio", Value(0.5f));
    parameters.Set("name", Value("Glyph Weave"));
    parameters.Set("won", Value(true));
    parameters.Set("when", Value("2024-01-02 03:04:05.006"));
    // A comparison with a t token needs text that converts to a date. The value of "when" does;
    // this one does not, which gives false and a warning.
    parameters.Set("loose", Value("2 January 2024"));
    const auto tokens = base::Json::Parse(GetParam().tokens);
    ASSERT_TRUE(tokens) << GetParam().tokens;
    EXPECT_EQ(EventTrigger::EvaluateCondition(tokens->Items(), parameters), GetParam().fires) << GetParam().tokens;
    // An empty warning skips the log check, so such a row does not prove that nothing was logged.
    if (*GetParam().warning) {
        EXPECT_TRUE(t.log.Contains(GetParam().warning)) << GetParam().tokens;
    }
}

// In the longest row, won equal to true and level 5 greater than 1 each leave true, and the last
// operator joins the two. A lone operand is its own verdict: b true fires, the integer level does
// not. A missing parameter, an unknown operator or an unknown token key gives false with a
// warning, not an exception.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ConditionTable,
    ::testing::Values(
        Case{R"([])", true, ""},
        Case{R"([{"p":"level"},{"i":5},{"o":"Greater Than Eq"}])", true, ""},
        Case{R"([{"p":"level"},{"i":6},{"o":"less than"}])", true, ""},
        Case{R"([{"p":"coins"},{"i":120},{"o":"equal to"}])", true, ""},
        Case{R"([{"p":"level"},{"f":5},{"o":"equal to"}])", false, "have mismatched types"},
        Case{R"([{"p":"ratio"},{"f":0.25},{"o":"greater than"}])", true, ""},
        Case{R"([{"p":"name"},{"s":"glyph weave"},{"o":"equal to ic"}])", true, ""},
        Case{R"([{"p":"name"},{"s":"glyph weave"},{"o":"equal to"}])", false, ""},
        Case{R"([{"p":"name"},{"s":"WEAVE"},{"o":"ends with ic"}])", true, ""},
        Case{R"([{"p":"name"},{"s":"Gly"},{"o":"starts with"}])", true, ""},
        Case{R"([{"p":"name"},{"s":"h W"},{"o":"contains"}])", true, ""},
        Case{R"([{"p":"won"},{"b":true},{"o":"equal to"},{"p":"level"},{"i":1},{"o":"greater than"},{"o":"and"}])", true, ""},
        Case{R"([{"p":"won"},{"b":false},{"o":"or"}])", true, ""},
        Case{R"([{"p":"when"},{"t":"2024-01-02"},{"o":"greater than"}])", true, ""},
        Case{R"([{"p":"loose"},{"t":"2024-01-02"},{"o":"greater than"}])", false, "Failed converting parameter 2 January 2024 to DateTime"},
        Case{R"([{"p":"when"},{"t":"not a date"},{"o":"less than"}])", false, "Failed converting not a date to DateTime"},
        Case{R"([{"p":"missing"},{"i":1},{"o":"equal to"}])", false, "Failed to find missing in event params"},
        Case{R"([{"p":"level"},{"i":5},{"o":"roughly"}])", false, "Failed to find operation roughly for 5 and 5"},
        Case{R"([{"p":"level"},{"s":null},{"o":"equal to"}])", false, "Unexpected type for null"},
        Case{R"([{"p":"level"},{"x":1},{"o":"equal to"}])", false, "Unexpected type for"},
        Case{R"([{"p":"level"}])", false, ""},
        Case{R"([{"b":true}])", true, ""}));

// These throw where the table's bad rows merely give false: an operator short of an operand, or a
// token whose value has the wrong JSON type, such as i with 1.5. Whoever evaluates a condition has
// to be ready for that.
TEST(ConditionTable, MalformedTokensThrowOutOfTheEvaluation) {
    test::TestApp t;
    Map parameters;
    parameters.Set("level", Value(std::int32_t{5}));
    for (const char* text : {R"([{"i":1},{"o":"equal to"}])", R"([{"o":3}])", R"([{"p":1}])", R"([{"b":"yes"}])",
                             R"([{"i":1.5}])", R"([{"f":"x"}])", R"([{"s":1}])", R"([{"t":2}])"}) {
        const auto tokens = base::Json::Parse(text);
        EXPECT_ANY_THROW(EventTrigger::EvaluateCondition(tokens->Items(), parameters)) << text;
    }
}

}  // namespace

namespace {

// A malformed rule from the configuration is passed over; the event's other rules still act.
TEST(EventRules, AMalformedRuleIsSkippedAndTheOthersStillAct) {
    test::TestApp t;
    VexmoorDL::ExecutionCountManager counts;
    const auto rules = base::Json::Parse(R"([
        {"eventName":"levelUp","campaignID":1,"priority":9,"condition":[{"o":3}]},
        {"eventName":"levelUp","campaignID":2,"priority":8,"condition":[],"response":{"parameters":"not an object"}},
        {"eventName":"levelUp","campaignID":3,"priority":1,"condition":[],"response":{"parameters":{"reward":"coins"}}}])");
    VexmoorDL::TriggerList triggers;
    for (std::size_t i = 0; i < rules->Size(); ++i) {
        // An exception here would end the test, so a trigger must be constructible even from a
        // malformed rule.
        triggers.push_back(std::make_shared<EventTrigger>(nullptr, static_cast<std::int32_t>(i), rules->At(i), counts));
    }
    const VexmoorDL::GameEventVDL event{"levelUp"};
    std::vector<std::string> rewards;
    VexmoorDL::EventAction action(event, triggers, nullptr, nullptr);
    // Each handler call leaves one entry, an empty one if there is no reward. The comparison below
    // therefore also fails if a malformed rule reaches the handler or the good rule acts twice.
    action.Add(std::make_shared<VexmoorDL::GameParametersHandler>(
        [&](const VexmoorDL::MapPtr& p) { rewards.push_back(p->Find("reward") ? p->Find("reward")->Text() : ""); }));
    EXPECT_NO_THROW(action.Run());
    EXPECT_EQ(rewards, std::vector<std::string>{"coins"});
    EXPECT_TRUE(t.log.Contains("Skipping the malformed rule of campaign 1 for levelUp: operator token is not text"));
    EXPECT_TRUE(t.log.Contains("Skipping the malformed rule of campaign 2 for levelUp: a response's parameters are not an object"));
}

}  // namespace

namespace {

// Counts and limits come from files and the configuration: at the edge of their range they
// neither wrap round nor stop a rule that should act.
TEST(EventRules, ExecutionCountsAndRepeatLimitsHoldAtTheEdgeOfTheirRange) {
    test::TestApp t;
    VexmoorDL::ExecutionCountManager counts;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // A plain increment of the largest int64 would be signed overflow, which is undefined in C++,
    // so the count has to stay where it is.
    counts.Put(70, kMax);
    counts.incrementExecutionCount(70);
    EXPECT_EQ(counts.GetExecutionCount(70), kMax);

    // Four repeats of 2^62 make 2^64, which wraps to 0 in 64 bits and would make the count look
    // past its limit. The count stored under 80 is exactly one interval, so a limit of 4 must
    // allow execution and a limit of 0 must not.
    constexpr std::int64_t kInterval = std::int64_t{1} << 62;
    counts.Put(80, kInterval);
    VexmoorDL::ExecutionRepeatTriggerCondition repeat(kInterval, 80, counts);
    repeat.setExecutionLimit(4);  // four repeats lie beyond any count
    EXPECT_TRUE(repeat.CanExecute());
    repeat.setExecutionLimit(0);
    EXPECT_FALSE(repeat.CanExecute());
}

}  // namespace
