#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// A signed length of time in 100-nanosecond ticks.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// Rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return ticks; }

    // Components are cut toward zero and carry the span's sign: 1 d 2 h 3 min has Hours() 2.
    constexpr std::int64_t Days() const { return ticks / kTicksPerDay; }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    std::int64_t ticks = 0;
};

enum class DayOfWeek : std::uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// "Monday" ... "Sunday".
std::string_view DayOfWeekName(DayOfWeek day);

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

/// A date and time of the Gregorian calendar from 0001-01-01 to 9999-12-31, counted in 100-ns ticks
/// since 0001-01-01 00:00. Local time is UTC plus an offset in minutes that the caller takes from
/// the platform's clock. The kind only says which clock a value was read from; comparison and
/// arithmetic look at the ticks alone. Results beyond the range are held at its ends.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// None for a day or time that does not exist.
    static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0, int millisecond = 0,
                                          DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);  // a UTC value
    std::int64_t ToUnixMilliseconds() const;

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    DayOfWeek Weekday() const;
    /// The same day at 00:00.
    DateTime Date() const;

    DateTime ToLocal(int utcOffsetMinutes) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    /// "yyyy-MM-dd HH:mm:ss.fff", the form of event timestamps.
    std::string FormatTimestamp() const;
    /// Reads exactly the timestamp form; anything else gives none.
    static std::optional<DateTime> ParseTimestamp(std::string_view text,
                                                  DateTimeKind kind = DateTimeKind::Utc);

    /// "MM/dd/yyyy HH:mm:ss", the game culture's default text of a date and time (whole seconds).
    std::string FormatDefault() const;
    /// Reads the default form and the other usual forms of the game's culture: "MM/dd/yyyy" or
    /// "yyyy-MM-dd" (one-digit month and day allowed in the first), optionally followed by a blank
    /// or 'T' and "H:mm", "H:mm:ss" or "H:mm:ss" with up to seven fraction digits. Surrounding
    /// white space is allowed; anything else gives none.
    static std::optional<DateTime> ParseDefault(std::string_view text,
                                                DateTimeKind kind = DateTimeKind::Local);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {}
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

bool IsLeapYear(int year);
/// 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

}  // namespace base
