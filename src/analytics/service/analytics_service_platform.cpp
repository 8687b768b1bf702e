/*
 * Filters, queues and paces the events of one adapter. RegisterEvent puts passing events in the
 * queue even before the outside service is ready, InitComplete starts the routine that drains it,
 * and StopTracking empties it for good. The queue has no lock, so these calls and the routine must
 * share one thread.
 */
#include "analytics/service/analytics_service_platform.h"

#include "base/log.h"

using MaskType = Vexmoor::Analytics::AnalyticsServicePlatform::EventsMaskType;

std::span<const engine::EnumEntry<MaskType>> engine::EnumTraits<MaskType>::Entries() {
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr engine::EnumEntry<MaskType> entries[] = {
        {"NotTrackThisEvents", MaskType::NotTrackThisEvents}, {"TrackOnlyThisEvents", MaskType::TrackOnlyThisEvents}};
    return entries;
}

namespace Vexmoor::Analytics {
namespace {

// Case-sensitive, and only at the start: "level" matches "level_up" but not "my_level". An empty
// prefix would otherwise match every key.
bool Matches(std::string_view key, std::string_view prefix) { return !prefix.empty() && key.starts_with(prefix); }

}  // namespace

// Only the filter settings are described; readiness, the queue and the stop flag are run-time
// state.
void AnalyticsServicePlatform::Describe(engine::TypeBuilder<AnalyticsServicePlatform>& b) {
    b.Field("EventsMaskMode", &AnalyticsServicePlatform::EventsMaskMode);
    b.Field("EventsMask", &AnalyticsServicePlatform::EventsMask);
    b.Field("EventsMaskCustom", &AnalyticsServicePlatform::EventsMaskCustom);
}

void AnalyticsServicePlatform::RegisterEvent(const std::string& eventKey, const AnalyticsParameters* parameters) {
    if (_stopped) return;
    try {
        const bool blockList = EventsMaskMode == EventsMaskType::NotTrackThisEvents;
        bool found = false;
        for (const AnalyticsEvents mask : EventsMask) {
            if (!Matches(eventKey, engine::EnumName(mask))) continue;
            // In block mode the first match drops the event, so found can become true only in the
            // other mode.
            if (blockList) return;
            found = true;
            break;
        }
        if (!found) {
            for (const auto& mask : EventsMaskCustom) {
                if (!Matches(eventKey, mask)) continue;
                if (blockList) return;
                found = true;
                break;
            }
        }
        // With both lists empty, NotTrackThisEvents lets every event through and
        // TrackOnlyThisEvents lets none.
        if (!blockList && !found) return;
        // Stores a copy, so the caller's parameters may go away; null becomes an empty set.
        _eventQueue.emplace_back(eventKey, parameters ? *parameters : AnalyticsParameters{});
    } catch (const std::exception& ex) {
        base::Log::Error("AnalyticsServicePlatform RegisterEvent Exception: {}", ex.what());
    }
}

void AnalyticsServicePlatform::InitComplete() {
    // A second call must not start a second sender, which would double the pace.
    if (IsInited) return;
    IsInited = true;
    // If StopTracking came first, the routine's loop ends on its first check.
    StartRoutine(SendQueue());
    base::Log::Info("AnalyticsServicePlatform.InitComplete {}", GetObject().Name());
}

void AnalyticsServicePlatform::StopTracking() {
    if (_stopped) return;
    // Set before the flush, so an event registered from inside TrackEvent is refused and cannot
    // prolong the loop below.
    _stopped = true;
    // An adapter that never became ready has nowhere to send its queue.
    while (IsInited && !_eventQueue.empty()) {
        const AnalyticsEvent event = std::move(_eventQueue.front());
        _eventQueue.pop_front();
        Track(event);
    }
    _eventQueue.clear();
}

// Catches per event, so one failure does not hold up the rest. The event has already left the
// queue and is not retried.
void AnalyticsServicePlatform::Track(const AnalyticsEvent& event) {
    try {
        TrackEvent(event);
    } catch (const std::exception& ex) {
        base::Log::Error("AnalyticsServicePlatform track event Exception {}", ex.what());
    }
}

engine::Routine AnalyticsServicePlatform::SendQueue() {
    while (!_stopped) {
        if (!_eventQueue.empty()) {
            const AnalyticsEvent event = std::move(_eventQueue.front());
            _eventQueue.pop_front();
            Track(event);
        }
        // Waits after an empty check too. Thirty queued events take about 29 seconds from first to
        // last.
        co_await engine::WaitSeconds{1.0};
    }
}

}  // namespace Vexmoor::Analytics
