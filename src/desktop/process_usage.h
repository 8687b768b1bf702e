#pragma once

#include <cstdint>

namespace desktop {

/// The most memory this process has held resident at once so far, in KiB.
std::int64_t PeakResidentKiB();

}  // namespace desktop
