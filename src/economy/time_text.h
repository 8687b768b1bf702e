#pragma once

#include <fmt/format.h>

#include <string>

#include "base/date_time.h"

namespace Vexmoor {

/// "hh:mm:ss" of the span's day part, as the countdowns show it; whole days are left out.
inline std::string DayPartText(base::TimeSpan span) {
    return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

}  // namespace Vexmoor
