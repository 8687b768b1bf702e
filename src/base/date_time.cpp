/*
 * Converts between calendar dates, tick counts and text. A DateTime is a count of ticks since the
 * start of 0001-01-01, and a tick is a ten-millionth of a second; calendar fields are worked out
 * from that count when asked for. Two ways lead in: Create and the parsers refuse impossible
 * fields, while FromTicks and the arithmetic built on it pin the result to the supported range.
 * The day conversions at the top carry both directions, so they must stay exact inverses.
 */
#include "base/date_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/text.h"

namespace base {
namespace {

struct CivilDate {
    int year, month, day;
};

// Days from 0001-01-01 and back, by the proleptic Gregorian calendar in 400-year eras.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;  // years here are never negative
    const int yearOfEra = y - era * 400;
    // The fraction 153/5 reproduces the 31 and 30 day pattern of the months from March: March
    // starts at day 0, April at 31, May at 61. For 1 January it gives 306, which is why 0001-01-01
    // comes out as day 0 after the subtraction below.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr std::int64_t kMarchFirstOfYearZeroToJanuaryFirstOfYearOne = 306;
    return std::int64_t{era} * 146097 + dayOfEra - kMarchFirstOfYearZeroToJanuaryFirstOfYearOne;
}

CivilDate CivilFromDays(std::int64_t days) {
    // Moves the origin back to 1 March of year 0, where eras begin. Tick counts are never
    // negative, so the plain divisions here round down as needed.
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const auto dayOfEra = static_cast<int>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, it computes
    // (146096 - 100 + 4 - 1) / 365 = 399; dividing directly would give 400, a year past the end.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula, with 0 for March. Day 306 gives 10, so the month is 10 - 9 =
    // January, the day is 1 and the year goes up by one.
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    const int year = static_cast<int>(era * 400) + yearOfEra + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

std::int64_t Clamp(double ticks) {
    // Slightly inside the 64-bit range, because a double can't hold the largest 64-bit integer
    // exactly and rounding a value beyond it would overflow.
    constexpr double kLimit = 9.2e18;
    return static_cast<std::int64_t>(std::llround(std::clamp(ticks, -kLimit, kLimit)));
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

std::int64_t AddSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Addition can overflow only when both numbers have the same sign, so the sign of `b`
        // tells which end was passed.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

/// A cursor over text that reads fixed and variable runs of digits.
class Reader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text(text) {}

    bool AtEnd() const { return at == text.size(); }
    // Moves on only when the character matches, so a caller can try another one after a refusal.
    bool Take(char c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    /// Between `least` and `most` digits; none when fewer are there.
    std::optional<int> Digits(std::size_t least, std::size_t most, std::size_t* count = nullptr) {
        // Stops at `most` even if more digits follow; the caller's next Take or AtEnd then refuses
        // them. Digits are consumed even when too few are found, so a failed read can't be
        // retried. The value is an int, so keep `most` at nine or less.
        int value = 0;
        std::size_t n = 0;
        while (n < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++n;
        }
        if (count) *count = n;
        if (n < least) return std::nullopt;
        return value;
    }

private:
    std::string_view text;
    std::size_t at = 0;
};

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
};

// Reads H:MM with optional seconds and an optional fraction. Only the shape is checked: 99:99
// passes here and is refused by Create through Compose. Text left over is the caller's to refuse.
std::optional<TimeOfDay> ReadTime(Reader& reader) {
    TimeOfDay time;
    const auto hour = reader.Digits(1, 2);
    if (!hour || !reader.Take(':')) return std::nullopt;
    const auto minute = reader.Digits(2, 2);
    if (!minute) return std::nullopt;
    time.hour = *hour;
    time.minute = *minute;
    if (!reader.Take(':')) return time;
    const auto second = reader.Digits(2, 2);
    if (!second) return std::nullopt;
    time.second = *second;
    if (!reader.Take('.')) return time;
    std::size_t count = 0;
    const auto fraction = reader.Digits(1, 7, &count);
    if (!fraction) return std::nullopt;
    time.fractionTicks = *fraction;
    // Scales the fraction to seven places: ".5" is read as 5 with one digit, then multiplied by
    // ten six times to 5,000,000 ticks, half a second.
    for (std::size_t i = count; i < 7; ++i) time.fractionTicks *= 10;
    return time;
}

std::optional<DateTime> Compose(CivilDate date, const TimeOfDay& time, DateTimeKind kind) {
    const auto whole =
        DateTime::Create(date.year, date.month, date.day, time.hour, time.minute, time.second, 0, kind);
    if (!whole) return std::nullopt;
    // Create takes nothing finer than milliseconds, so the fraction is added afterwards. It is
    // always less than a second and can't spill past the checked second.
    return DateTime::FromTicks(whole->Ticks() + time.fractionTicks, kind);
}

std::string TwoDigits(int value) {
    return value < 10 ? '0' + std::to_string(value) : std::to_string(value);
}

std::string ThreeDigits(int value) {
    return value < 100 ? '0' + TwoDigits(value) : std::to_string(value);
}

std::string FourDigits(int value) {
    std::string text = std::to_string(value);
    // The min keeps the unsigned subtraction from wrapping when the text is longer than four
    // characters.
    return std::string(4 - std::min<std::size_t>(4, text.size()), '0') + text;
}

}  // namespace

// Like its siblings below, rounds to the nearest tick and pins huge values instead of overflowing.
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromTicks(Clamp(seconds * kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromTicks(Clamp(minutes * kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromTicks(Clamp(hours * kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromTicks(Clamp(days * kTicksPerDay));
}

std::string_view DayOfWeekName(DayOfWeek day) {
    static constexpr std::array<std::string_view, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                            "Thursday", "Friday", "Saturday"};
    return kNames[static_cast<std::size_t>(day) % 7];
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A bad month has 0 days, so Create refuses every day in it without a month check of its own.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(ClampTicks(ticks), kind);
}

// Refuses what doesn't exist instead of rolling it over: 29 February 2023 gives nothing, not 1
// March. A leap second, 60, is refused too.
std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay +
                               hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
                               second * TimeSpan::kTicksPerSecond +
                               millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    static const std::int64_t kUnixEpochTicks = DaysFromCivil(1970, 1, 1) * TimeSpan::kTicksPerDay;
    const std::int64_t limit = kMaxTicks / TimeSpan::kTicksPerMillisecond;
    // Limited before the multiplication, which could otherwise overflow; FromTicks then pins the
    // sum to the supported dates.
    const auto clamped = std::clamp(milliseconds, -limit, limit);
    return FromTicks(kUnixEpochTicks + clamped * TimeSpan::kTicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    static const std::int64_t kUnixEpochTicks = DaysFromCivil(1970, 1, 1) * TimeSpan::kTicksPerDay;
    // One tick before 1970 gives -1, where plain division would give 0.
    const std::int64_t since = ticks - kUnixEpochTicks;
    // Cut toward minus infinity, so that a moment before 1970 is not moved later.
    return since >= 0 ? since / TimeSpan::kTicksPerMillisecond
                      : -((-since + TimeSpan::kTicksPerMillisecond - 1) / TimeSpan::kTicksPerMillisecond);
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay).day;
}

// Day 0 gives 1, Monday, as numbering starts at Sunday. For 1970-01-01, day 719162, 719163 % 7 is
// 4, Thursday.
DayOfWeek DateTime::Weekday() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::kTicksPerDay, kind);
}

// Adds the offset whatever the current kind, so call it on a UTC moment and only once.
DateTime DateTime::ToLocal(int utcOffsetMinutes) const {
    return FromTicks(ticks + std::int64_t{utcOffsetMinutes} * TimeSpan::kTicksPerMinute, DateTimeKind::Local);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Saturates first, since a wrapped sum would turn negative and be pinned to the wrong end.
    return FromTicks(AddSaturating(ticks, span.Ticks()), kind);
}

std::string DateTime::FormatTimestamp() const {
    const auto date = CivilFromDays(ticks / TimeSpan::kTicksPerDay);
    return FourDigits(date.year) + '-' + TwoDigits(date.month) + '-' + TwoDigits(date.day) + ' ' +
           TwoDigits(Hour()) + ':' + TwoDigits(Minute()) + ':' + TwoDigits(Second()) + '.' +
           ThreeDigits(Millisecond());
}

// Accepts exactly the layout FormatTimestamp writes, with fixed widths and no surrounding spaces.
// Ticks below a millisecond are not written, so a round trip drops them.
std::optional<DateTime> DateTime::ParseTimestamp(std::string_view text, DateTimeKind kind) {
    Reader reader(text);
    const auto year = reader.Digits(4, 4);
    if (!year || !reader.Take('-')) return std::nullopt;
    const auto month = reader.Digits(2, 2);
    if (!month || !reader.Take('-')) return std::nullopt;
    const auto day = reader.Digits(2, 2);
    if (!day || !reader.Take(' ')) return std::nullopt;
    const auto hour = reader.Digits(2, 2);
    if (!hour || !reader.Take(':')) return std::nullopt;
    const auto minute = reader.Digits(2, 2);
    if (!minute || !reader.Take(':')) return std::nullopt;
    const auto second = reader.Digits(2, 2);
    if (!second || !reader.Take('.')) return std::nullopt;
    const auto millisecond = reader.Digits(3, 3);
    if (!millisecond || !reader.AtEnd()) return std::nullopt;
    return Create(*year, *month, *day, *hour, *minute, *second, *millisecond, kind);
}

std::string DateTime::FormatDefault() const {
    const auto date = CivilFromDays(ticks / TimeSpan::kTicksPerDay);
    return TwoDigits(date.month) + '/' + TwoDigits(date.day) + '/' + FourDigits(date.year) + ' ' +
           TwoDigits(Hour()) + ':' + TwoDigits(Minute()) + ':' + TwoDigits(Second());
}

std::optional<DateTime> DateTime::ParseDefault(std::string_view text, DateTimeKind kind) {
    Reader reader(Trim(text));
    CivilDate date{};
    std::size_t firstLength = 0;
    const auto first = reader.Digits(1, 4, &firstLength);
    if (!first) return std::nullopt;
    // The length of the first number picks the layout: one or two digits and a slash mean
    // month/day/year, four digits and a dash mean year-month-day. "3/7/2024" is therefore 7 March.
    if (firstLength <= 2 && reader.Take('/')) {
        const auto day = reader.Digits(1, 2);
        if (!day || !reader.Take('/')) return std::nullopt;
        const auto year = reader.Digits(4, 4);
        if (!year) return std::nullopt;
        date = {*year, *first, *day};
    } else if (firstLength == 4 && reader.Take('-')) {
        const auto month = reader.Digits(2, 2);
        if (!month || !reader.Take('-')) return std::nullopt;
        const auto day = reader.Digits(2, 2);
        if (!day) return std::nullopt;
        date = {*first, *month, *day};
    } else {
        return std::nullopt;
    }
    // A date alone means midnight.
    if (reader.AtEnd()) return Compose(date, {}, kind);
    if (!reader.Take(' ') && !reader.Take('T')) return std::nullopt;
    const auto time = ReadTime(reader);
    if (!time || !reader.AtEnd()) return std::nullopt;
    return Compose(date, *time, kind);
}

}  // namespace base
