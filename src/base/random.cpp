#include "base/random.h"

#include <algorithm>

namespace base {
namespace {

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) {
    // Spreading the seed keeps the state away from all zeros, which xoshiro never leaves.
    for (auto& word : state) word = SplitMix(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Rejects the few raw values that would favour small results.
    const std::uint64_t limit = -bound % bound;
    for (;;) {
        const std::uint64_t x = Next();
        if (x >= limit) return x % bound;
    }
}

std::int32_t Random::Int(std::int32_t min, std::int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(Below(span)));
}

float Random::Float(float min, float max) {
    // 2^24 + 1 evenly spaced steps, so that 0 and 1 both occur and each step is a float.
    constexpr std::uint64_t kSteps = 1ULL << 24;
    const auto t = static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
    if (t == 1.0f) return max;
    // Rounding may carry a draw just past the far end; keep it inside.
    const float value = min + (max - min) * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

double Random::Double01() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace base
