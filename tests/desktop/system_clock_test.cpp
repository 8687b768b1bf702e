/*
 * Checks the clock against the real system. UTC offsets depend on the process's TZ variable, which
 * the first test swaps for each case and then restores; the second covers the seed and both kinds
 * of time.
 */
#include "desktop/system_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace desktop {
namespace {

TEST(SystemClock, GivesTheLocalOffsetOfTheZoneInForceAtEachInstant) {
    const char* old = std::getenv("TZ");
    // Copied, because setenv may overwrite the storage that getenv points into.
    const std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        std::int64_t millis;
        int minutes;
    };
    constexpr std::int64_t january2024 = 1704067200000, july2024 = 1719792000000;
    // POSIX zone strings count hours west of UTC as positive, so <+0530>-5:30 lies 330 minutes
    // ahead. The -1 is the last millisecond before 1970.
    for (const Case& c : {Case{"UTC0", july2024, 0}, Case{"<+0530>-5:30", january2024, 330},
                          Case{"EST5EDT,M3.2.0,M11.1.0", january2024, -300},
                          Case{"EST5EDT,M3.2.0,M11.1.0", july2024, -240}, Case{"<+0530>-5:30", -1, 330}}) {
        ::setenv("TZ", c.zone, 1);
        EXPECT_EQ(SystemClock().UtcOffsetMinutes(c.millis), c.minutes) << c.zone << " at " << c.millis;
    }
    // Only the pointer tells an unset TZ from an empty one, as saved is "" for both.
    old ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

TEST(SystemClock, KeepsAFixedSeedAndOtherwiseDrawsOneFromTheSystem) {
    EXPECT_EQ(SystemClock(42).RandomSeed(), 42u);
    SystemClock clock;
    EXPECT_NE(clock.RandomSeed(), clock.RandomSeed());

    const double first = clock.MonotonicSeconds();
    EXPECT_GE(clock.MonotonicSeconds(), first);
    EXPECT_GT(clock.WallClockMillis(), 1704067200000);
}

}  // namespace
}  // namespace desktop
