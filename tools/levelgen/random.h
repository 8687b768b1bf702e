#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/random.h"

namespace levelgen {

/// The catalogue's seeded generator, the same on every compiler and library, so one seed always
/// gives one catalogue.
class Random {
public:
    explicit Random(std::uint64_t seed) : core(seed) {}

    std::uint64_t Next() { return core.Next(); }

    /// Uniform in [0, bound); bound > 0. Lemire's multiply-shift with rejection keeps it unbiased. The
    /// catalogue depends on this exact mapping, so it stays the tool's own.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const std::uint64_t product = (Next() >> 32) * bound;
            if (static_cast<std::uint32_t>(product) >= threshold) return static_cast<std::uint32_t>(product >> 32);
        }
    }

    bool Chance(std::uint32_t numerator, std::uint32_t denominator) { return Below(denominator) < numerator; }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(static_cast<std::uint32_t>(i))]);
    }

    /// A child generator for one piece of work, so that retries in one level leave the next untouched.
    Random Fork(std::uint64_t salt) { return Random(Next() ^ (salt * 0x9E3779B97F4A7C15ull)); }

private:
    base::Random core;  // the same 64-bit sequence as the game's generator for a seed
};

}  // namespace levelgen
