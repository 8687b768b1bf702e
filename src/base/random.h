#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace base {

/// A seeded pseudo-random generator (xoshiro256**) whose draws are the same for a seed on every
/// machine and library: ranges are cut from the raw bits here, never by a standard distribution.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t Next();
    /// Uniform in [min, maxExclusive); min when the range is empty.
    std::int32_t Int(std::int32_t min, std::int32_t maxExclusive);
    /// Uniform in [min, max] with both ends reachable; the ends may come in either order.
    float Float(float min, float max);
    /// Uniform in [0, 1).
    double Double01();
    /// True with probability p; never for p <= 0, always for p >= 1.
    bool Chance(double p) { return Double01() < p; }

    /// Fisher–Yates from the end: each position from the last down takes an element drawn from
    /// those at or before it.
    template <typename T, std::size_t Extent>
    void Shuffle(std::span<T, Extent> items) {
        for (auto n = items.size(); n > 1; --n) {
            const auto k = static_cast<std::size_t>(Below(n));
            std::swap(items[k], items[n - 1]);
        }
    }

private:
    /// Uniform in [0, bound) without bias; bound is at least 1.
    std::uint64_t Below(std::uint64_t bound);

    std::uint64_t state[4];
};

}  // namespace base
