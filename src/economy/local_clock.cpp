/*
 * Shifts the engine's UTC milliseconds by its UTC offset to get local time, so the result jumps
 * when that offset changes; unreadable stored texts fall back to this clock.
 */
#include "economy/local_clock.h"

#include "base/log.h"
#include "engine/core/time.h"

namespace Vexmoor {

base::DateTime LocalNow() {
    return base::DateTime::FromUnixMilliseconds(engine::Time::UtcNowMillis()).ToLocal(engine::Time::UtcOffsetMinutes());
}

base::DateTime ReadStoredDate(std::string_view text, std::string_view owner) {
    if (const auto parsed = base::DateTime::ParseDefault(text)) return *parsed;
    base::Log::Warning("{}: stored date '{}' does not read; now is used instead", owner, text);
    return LocalNow();
}

}  // namespace Vexmoor
