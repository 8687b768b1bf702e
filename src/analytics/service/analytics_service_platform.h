#pragma once

#include <deque>
#include <string>
#include <vector>

#include "analytics/service/analytics_events.h"
#include "engine/core/object.h"

namespace Vexmoor::Analytics {

/// Base of every analytics adapter: filters events by key prefixes, queues those that pass, and
/// once the outside service is ready sends at most one a second, oldest first. Whatever an
/// adapter throws stays inside it.
class AnalyticsServicePlatform : public engine::Component {
public:
    enum class EventsMaskType : std::int32_t { NotTrackThisEvents = 0, TrackOnlyThisEvents = 1 };

    EventsMaskType EventsMaskMode = EventsMaskType::NotTrackThisEvents;
    std::vector<AnalyticsEvents> EventsMask;
    std::vector<std::string> EventsMaskCustom;
    bool IsInited = false;

    /// Starts the outside service, and calls InitComplete once it is ready.
    virtual void TryToInit() = 0;
    virtual bool CanTesterBeTracked() = 0;
    /// Sends one event; may throw.
    virtual void TrackEvent(const AnalyticsEvent& event) = 0;

    void InitComplete();
    void RegisterEvent(const std::string& eventKey, const AnalyticsParameters* parameters);
    std::size_t QueuedCount() const { return _eventQueue.size(); }
    /// Ends this adapter's sending for the rest of the process, as the player asks to be forgotten:
    /// what waits in its queue goes to the service at once, before the service is told to forget,
    /// and whatever comes later is dropped.
    void StopTracking();
    bool IsStopped() const { return _stopped; }

    static void Describe(engine::TypeBuilder<AnalyticsServicePlatform>& b);

private:
    engine::Routine SendQueue();
    void Track(const AnalyticsEvent& event);

    std::deque<AnalyticsEvent> _eventQueue;
    bool _stopped = false;
};

}  // namespace Vexmoor::Analytics

template <>
struct engine::EnumTraits<Vexmoor::Analytics::AnalyticsServicePlatform::EventsMaskType> {
    static std::span<const engine::EnumEntry<Vexmoor::Analytics::AnalyticsServicePlatform::EventsMaskType>> Entries();
};
