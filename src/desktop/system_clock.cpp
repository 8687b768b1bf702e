/*
 * Reads the steady clock, the wall clock and the local time zone on demand, and draws seeds from
 * the kernel's random source unless a fixed one was given.
 */
#include "desktop/system_clock.h"

#include <sys/random.h>

#include <cerrno>
#include <ctime>

namespace desktop {

// One getrandom call may deliver fewer bytes than asked, so the loop continues behind what is
// already filled. After a false return, `out` may be partly written.
bool SystemRandomBytes(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n = ::getrandom(bytes + filled, size - filled, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        filled += static_cast<std::size_t>(n);
    }
    return true;
}

SystemClock::SystemClock(std::optional<std::uint64_t> fixedSeed_)
    : start(std::chrono::steady_clock::now()), fixedSeed(fixedSeed_) {}

double SystemClock::MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::int64_t SystemClock::WallClockMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetMinutes(std::int64_t wallClockMillis) {
    // Floor division, so that an instant just before 1970 falls in the right second.
    std::int64_t seconds = wallClockMillis / 1000;
    // For -1500 ms the division gives -1 and the remainder is -500, so the second becomes -2.
    if (wallClockMillis % 1000 < 0)
        --seconds;
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r alone keeps the zone it first read; the player may have changed it since.
    ::tzset();
    if (!::localtime_r(&instant, &local))
        return 0;
    // The offset is in seconds east of UTC, daylight saving included: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

std::uint64_t SystemClock::RandomSeed() {
    if (fixedSeed)
        return *fixedSeed;
    std::uint64_t seed = 0;
    if (!SystemRandomBytes(&seed, sizeof seed))
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return seed;
}

}  // namespace desktop
