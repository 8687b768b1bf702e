#pragma once

#include <chrono>
#include <optional>

#include "platform/clock.h"

namespace desktop {

/// The computer's own clocks, and a seed from the operating system's random source unless a
/// fixed one was asked for.
class SystemClock : public platform::IClock {
public:
    explicit SystemClock(std::optional<std::uint64_t> fixedSeed = std::nullopt);

    double MonotonicSeconds() override;
    std::int64_t WallClockMillis() override;
    int UtcOffsetMinutes(std::int64_t wallClockMillis) override;
    std::uint64_t RandomSeed() override;

private:
    std::chrono::steady_clock::time_point start;
    std::optional<std::uint64_t> fixedSeed;
};

/// Fills `out` from the operating system's random source; false when it gave too little.
bool SystemRandomBytes(void* out, std::size_t size);

}  // namespace desktop
