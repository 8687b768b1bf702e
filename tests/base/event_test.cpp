/*
 * Checks an event whose handlers are each tied to a Lifetime and stop being called once that owner
 * is destroyed. The tests change the list during a raise, between a snapshot and its use, and by
 * ending an owner. The last one makes a handler throw and reads the log through a sink.
 */
#include "base/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace base {
namespace {

TEST(Event, ASubscriptionDiesWithItsOwner) {
    Event<int> event;
    std::vector<int> seen;
    auto owner = std::make_unique<Lifetime>();
    event.Subscribe(*owner, [&](int v) { seen.push_back(v); });
    event.Raise(1);
    owner.reset();
    event.Raise(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, RaisingWalksTheListAsItStoodWhenItBegan) {
    Event<> event;
    Lifetime owner;
    std::vector<int> order;
    // Declared ahead of the first handler, which captures it by reference; the real key arrives
    // with the second Subscribe.
    Event<>::Key second = 0;
    event.Subscribe(owner, [&] {
        order.push_back(1);
        event.Unsubscribe(second);                                // removed meanwhile: skipped
        event.Subscribe(owner, [&] { order.push_back(3); });      // added meanwhile: next time
    });
    second = event.Subscribe(owner, [&] { order.push_back(2); });
    event.Raise();
    EXPECT_EQ(order, std::vector<int>{1});
    order.clear();
    // The first handler adds another 3 on this raise too, but that one must wait, so 3 appears
    // once. Removing the same key again does no harm.
    event.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Event, ASnapshotHoldsTheHandlersOfItsMomentWhileTheirOwnersLive) {
    Event<int> event;
    std::vector<int> seen;
    Lifetime kept;
    auto ended = std::make_unique<Lifetime>();
    event.Subscribe(kept, [&](int v) { seen.push_back(v); });
    event.Subscribe(*ended, [&](int v) { seen.push_back(v * 10); });
    auto snapshot = event.Snapshot();
    event.Subscribe(kept, [&](int v) { seen.push_back(v * 100); });
    ended.reset();
    // The ended owner's handler would add 20 and the late one 200; only the first still counts.
    for (auto& handler : snapshot) handler(2);
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_TRUE(Event<>().Snapshot().empty());
}

TEST(Event, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Event<> event;
    Lifetime owner;
    int calls = 0;
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    event.Subscribe(owner, [] { throw std::runtime_error("boom"); });
    // Subscribed after the throwing handler, so it runs only if Raise catches the exception and
    // goes on.
    event.Subscribe(owner, [&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace base
