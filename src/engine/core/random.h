#pragma once

#include <cstdint>

#include "base/random.h"

namespace engine {

/// The application's one shared random source, seeded from the device (or a fixed seed), so that a
/// run can be replayed.
class Random {
public:
    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Both ends included.
    static float Range(float min, float max);
    /// The upper end excluded; `min` when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);
    static base::Random& Generator();
};

}  // namespace engine
