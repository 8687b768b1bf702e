#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"

namespace Vexmoor {

/// The device's local date and time now, as the economy's save records store it.
base::DateTime LocalNow();

/// A stored local date and time; a text that no longer reads (a changed culture, a damaged save)
/// gives now, with a warning naming the owner, so that a timer restarts instead of breaking.
base::DateTime ReadStoredDate(std::string_view text, std::string_view owner);

/// The stored text form of a local date and time.
inline std::string StoredDateText(const base::DateTime& moment) { return moment.FormatDefault(); }

}  // namespace Vexmoor
