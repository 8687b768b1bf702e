#pragma once

#include <cstdint>

namespace platform {

/// Time and chance, so that a run can be stepped and replayed.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since an arbitrary start, steady; read once per frame by the engine.
    virtual double MonotonicSeconds() = 0;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t WallClockMillis() = 0;
    /// Minutes to add to UTC to get local time, at the given instant.
    virtual int UtcOffsetMinutes(std::int64_t wallClockMillis) = 0;
    /// A seed for the process's random sources.
    virtual std::uint64_t RandomSeed() = 0;
};

}  // namespace platform
