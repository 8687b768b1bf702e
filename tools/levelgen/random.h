#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

/// A small seeded generator (xoshiro256**, seeded through splitmix64) whose sequence is the same
/// on every compiler and library, so one seed always gives one catalogue.
class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& word : state) word = SplitMix(seed);
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
        const std::uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 45);
        return result;
    }

    /// Uniform in [0, bound); bound > 0. Lemire's multiply-shift with rejection keeps it unbiased.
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
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state[4];
};

}  // namespace levelgen
