/*
 * Checks a calendar clock that counts 100-nanosecond ticks from the start of year 1. The first
 * test ties DateTime::Create to literal tick counts, and the others lean on that, since they build
 * their expected values through Create by way of At. From there they cover span arithmetic, shifts
 * between UTC and local time, and two text forms, one strict and one lenient.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

#include <array>

namespace base {
namespace {

// Dereferences the result of Create unchecked, so the fields must form a real date; a bad one is
// undefined behaviour here and not a failed test.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *DateTime::Create(y, mo, d, h, mi, s, ms);
}

TEST(DateTime, CalendarFieldsAndTicks) {
    EXPECT_EQ(At(1, 1, 1).Ticks(), 0);
    // 719162 days lie between 0001-01-01 and 1970-01-01, at 864000000000 ticks a day.
    EXPECT_EQ(At(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(At(2000, 1, 1).Ticks(), 630822816000000000);
    // A millisecond is 10000 ticks, so the last one of year 9999 begins 9999 ticks before the
    // largest value.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::kMaxTicks - 9999);

    const DateTime t = At(2024, 2, 29, 13, 5, 9, 42);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 42);
    EXPECT_EQ(t.Date(), At(2024, 2, 29));

    const struct {
        int y, m, d;
        DayOfWeek day;
    } weekdays[] = {{1, 1, 1, DayOfWeek::Monday},      {1970, 1, 1, DayOfWeek::Thursday},
                    {2000, 2, 29, DayOfWeek::Tuesday}, {2024, 3, 2, DayOfWeek::Saturday},
                    {2024, 3, 3, DayOfWeek::Sunday},   {9999, 12, 31, DayOfWeek::Friday}};
    for (const auto& w : weekdays)
        EXPECT_EQ(At(w.y, w.m, w.d).Weekday(), w.day) << w.y << '-' << w.m << '-' << w.d;
    EXPECT_EQ(DayOfWeekName(DayOfWeek::Sunday), "Sunday");
    EXPECT_EQ(DayOfWeekName(DayOfWeek::Wednesday), "Wednesday");

    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    // 1900 divides by 100 but not by 400 and so has no leap day; 2000 divides by 400 and has one.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DaysInMonth(2023, 13), 0);

    for (const auto& bad : {std::array{2023, 2, 29}, std::array{2023, 4, 31}, std::array{0, 1, 1},
                            std::array{10000, 1, 1}, std::array{2023, 0, 1}, std::array{2023, 1, 0}}) {
        EXPECT_EQ(DateTime::Create(bad[0], bad[1], bad[2]), std::nullopt);
    }
    // Hour 24 and minute 60 are refused and do not roll over into the next day or hour.
    EXPECT_EQ(DateTime::Create(2023, 1, 1, 24), std::nullopt);
    EXPECT_EQ(DateTime::Create(2023, 1, 1, 0, 60), std::nullopt);
}

TEST(DateTime, ArithmeticWithSpansAndClocks) {
    const DateTime endOfYear = At(2023, 12, 31, 23, 30);
    EXPECT_EQ(endOfYear + TimeSpan::FromMinutes(45), At(2024, 1, 1, 0, 15));
    EXPECT_EQ(At(2024, 3, 1) - TimeSpan::FromDays(1), At(2024, 2, 29));
    EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 1), TimeSpan::FromDays(29));

    const TimeSpan span = At(2024, 1, 2, 3, 4, 5, 6) - At(2024, 1, 1);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Milliseconds(), 6);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);

    // 3661 seconds are 1 h 1 min 1 s. Each part of a negative span carries the sign, being cut
    // toward zero; rounding down would make the hours -2.
    const TimeSpan back = -TimeSpan::FromSeconds(3661);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -1);
    EXPECT_LT(back, TimeSpan());

    // 59 min 59 s is not yet a whole hour of minutes.
    EXPECT_LT((TimeSpan::FromMinutes(60) - TimeSpan::FromSeconds(1)).TotalMinutes(), 60.0);

    const DateTime utc = DateTime::FromUnixMilliseconds(1'700'000'000'123);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.FormatTimestamp(), "2023-11-14 22:13:20.123");
    EXPECT_EQ(utc.ToUnixMilliseconds(), 1'700'000'000'123);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
    // The offset is in minutes: -300 takes 22:13 back to 17:13, and 330 below takes it on to 03:43
    // of the next day.
    const DateTime local = utc.ToLocal(-300);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.FormatTimestamp(), "2023-11-14 17:13:20.123");
    EXPECT_EQ(utc.ToLocal(330).Hour(), 3);

    // Sums that leave the range stop at its ends and neither wrap nor fail.
    EXPECT_EQ((At(9999, 12, 31) + TimeSpan::FromDays(5)).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ((At(1, 1, 1) - TimeSpan::FromDays(5)).Ticks(), 0);
}

TEST(DateTime, TimestampFormIsExact) {
    EXPECT_EQ(At(2024, 2, 9, 7, 5, 3, 7).FormatTimestamp(), "2024-02-09 07:05:03.007");
    EXPECT_EQ(At(12, 1, 1).FormatTimestamp(), "0012-01-01 00:00:00.000");
    const auto parsed = DateTime::ParseTimestamp("2024-02-29 23:59:59.999");
    ASSERT_TRUE(parsed);
    // Equality leaves Kind out: this Utc value and the Local ones from ParseDefault below both
    // equal what At builds.
    EXPECT_EQ(*parsed, At(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
    for (const char* bad : {"", "2024-02-29 23:59:59", "2024-02-29T23:59:59.999", "2023-02-29 00:00:00.000",
                            "2024-2-29 23:59:59.999", "2024-02-29 23:59:59.9999", " 2024-02-29 23:59:59.999",
                            "2024-02-29 24:00:00.000", "2024-02-29 23:59:59.99x"}) {
        EXPECT_EQ(DateTime::ParseTimestamp(bad), std::nullopt) << bad;
    }
}

TEST(DateTime, DefaultFormRoundTripsAndReadsUsualForms) {
    const DateTime t = At(2024, 3, 7, 9, 8, 7, 654);
    EXPECT_EQ(t.FormatDefault(), "03/07/2024 09:08:07");
    // The default text has no fraction, so the 654 ms are lost and the trip ends on the whole
    // second.
    EXPECT_EQ(DateTime::ParseDefault(t.FormatDefault()), At(2024, 3, 7, 9, 8, 7));
    EXPECT_EQ(DateTime::ParseDefault("03/07/2024 09:08:07")->Kind(), DateTimeKind::Local);

    const struct {
        const char* text;
        DateTime value;
    } good[] = {
        {"12/31/1999 23:59:59", At(1999, 12, 31, 23, 59, 59)},
        {"2/29/2024", At(2024, 2, 29)},
        {"  02/29/2024 7:05 ", At(2024, 2, 29, 7, 5)},
        {"2024-03-07", At(2024, 3, 7)},
        {"2024-03-07 09:08:07.654", At(2024, 3, 7, 9, 8, 7, 654)},
        {"2024-03-07T09:08:07", At(2024, 3, 7, 9, 8, 7)},
    };
    for (const auto& g : good) EXPECT_EQ(DateTime::ParseDefault(g.text), g.value) << g.text;
    // Seven fraction digits reach down to a single tick: .6543219 s is 6543219 ticks.
    EXPECT_EQ(DateTime::ParseDefault("2024-03-07 09:08:07.6543219")->Ticks(),
              At(2024, 3, 7, 9, 8, 7).Ticks() + 6543219);

    // The hour may have one digit, as in 7:05 above, but minutes need two, so 9:8 fails. Slashes
    // mean month first with a four-digit year last.
    for (const char* bad : {"", "garbage", "13/01/2024", "02/30/2024", "07.03.2024", "2024/03/07", "03/07/24",
                            "03/07/2024 25:00", "03/07/2024 09:08:07 PM", "24-03-07", "03/07/2024 9:8"}) {
        EXPECT_EQ(DateTime::ParseDefault(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace base
