/*
 * Checks the hub that hands published events to subscribed handlers. An id is an enumeration type
 * together with a value, and its first subscription fixes whether its handlers take an argument
 * and of which type; subscribing or publishing in another form has no effect. Handlers run in
 * order of subscription inside Publish itself, so the tests look at results without stepping a
 * frame.
 */
#include "framework/events/events_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

enum class Game { Start, Score };
enum class Shop { Open };  // its Open has the same number as Game::Start

TEST(EventsManager, KeysByEnumerationAndValueAndFixesEachIdsKind) {
    test::TestApp t(false);
    auto& events = EventsManager::Instance();
    std::vector<std::string> heard;
    events.Subscribe(Game::Start, [&] { heard.push_back("start"); });
    events.Subscribe<int>(Game::Score, [&](int n) { heard.push_back("score " + std::to_string(n)); });
    events.Subscribe<int>(Game::Start, [&](int) { heard.push_back("dropped"); });  // the other kind
    events.Subscribe(Shop::Open, [&] { heard.push_back("shop"); });

    events.Publish(Game::Start);
    events.Publish<int>(Game::Start, 1);      // the other kind: nothing
    events.Publish(Game::Score);              // the other kind: nothing
    events.Publish<float>(Game::Score, 2.f);  // another argument type: nothing
    events.Publish<int>(Game::Score, 3);
    events.Publish(Shop::Open);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "score 3", "shop"}));
    EXPECT_EQ(&EventsManager::Instance(), &events);
}

TEST(EventsManager, UnsubscribesTheLastOccurrenceOneIdOrEverything) {
    test::TestApp t(false);
    auto& events = EventsManager::Instance();
    int calls = 0, others = 0;
    // Kept as a named handler because removal needs the same handler again; a new lambda with the
    // same body does not match.
    const EventHandler<> count = [&] { ++calls; };
    events.Subscribe(Game::Start, count);
    events.Subscribe(Game::Start, [&] { ++others; });
    events.Subscribe(Game::Start, count);
    // The handlers stand as count, other, count. One count goes, so a publish then calls each of
    // the two once.
    events.UnSubscribe(Game::Start, count);
    events.UnSubscribe(Game::Start, EventHandler<>([&] { ++calls; }));  // not the same handler
    events.Publish(Game::Start);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 1);

    events.UnSubscribe(Game::Start);
    events.Publish(Game::Start);
    EXPECT_EQ(calls + others, 2);
    events.Subscribe<int>(Game::Start, [&](int) { ++others; });  // the emptied id keeps its kind
    events.Publish<int>(Game::Start, 0);
    EXPECT_EQ(others, 1);

    // Clearing everything also forgets the kinds, so Start now accepts an int handler, and 1 + 5
    // makes 6.
    events.UnSubscribeAll();
    events.Subscribe<int>(Game::Start, [&](int n) { others += n; });
    events.Publish<int>(Game::Start, 5);
    EXPECT_EQ(others, 6);
}

TEST(EventsManager, AFailingHandlerStopsThePublishAndReachesThePublisher) {
    test::TestApp t(false);
    auto& events = EventsManager::Instance();
    std::vector<int> order;
    events.Subscribe(Game::Start, [&] { order.push_back(1); });
    events.Subscribe(Game::Start, [&] { throw std::runtime_error("handler failed"); });
    events.Subscribe(Game::Start, [&] { order.push_back(3); });
    // The exception passes out through Publish, so the third handler is not reached and the order
    // holds 1 alone.
    EXPECT_THROW(events.Publish(Game::Start), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(EventsManager, EachRunningApplicationHasItsOwnHub) {
    int calls = 0;
    {
        test::TestApp t(false);
        EventsManager::Instance().Subscribe(Game::Start, [&] { ++calls; });
    }
    // The first application ended with its block, and its subscription went with it.
    test::TestApp again(false);
    EventsManager::Instance().Publish(Game::Start);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Vexmoor::Testing
