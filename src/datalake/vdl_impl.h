/*
 * Declares two interchangeable clients behind the VDLBase interface: one that stores, uploads and
 * requests, and one whose recording side is largely empty. In the first, events flow into the
 * event store and from there to the upload routines, while flags such as started, uploading and
 * hasSentDefaultEvents decide what a call may do. Code that holds a VDLBase can call either one in
 * the same way.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/failure_run.h"
#include "datalake/engage.h"
#include "datalake/event_store.h"
#include "datalake/event_trigger.h"
#include "datalake/network.h"
#include "datalake/vdl.h"

namespace VexmoorDL {

/// The tracking client: records events into its store, uploads them in bulk at start and every
/// upload period, begins sessions after long absences and asks for the session configuration.
class VDLImpl : public VDLBase {
public:
    explicit VDLImpl(VDL& facade);

    void OnPauseChanged(bool paused) override;
    void OnDestroyed() override;
    void StartSDK(bool newPlayer) override;
    void StopSDK() override;
    EventAction RecordEvent(GameEventBase& gameEvent) override;
    EventAction RecordEvent(std::string_view eventName) override;
    EventAction RecordEvent(std::string_view eventName, const Map& parameters) override;
    void RequestEngagement(std::shared_ptr<Engagement> engagement, MapCallback callback) override;
    void RequestEngagement(std::shared_ptr<Engagement> engagement, EngagementCallback onCompleted,
                           ErrorCallback onError) override;
    void RecordPushNotification(const Map& payload) override;
    void RequestSessionConfiguration() override;
    void Upload() override;
    void DownloadImageAssets() override;
    void ClearPersistentData() override;
    void ForgetMe() override;
    void StopTrackingMe() override;
    bool HasStarted() const override { return started; }
    bool IsUploading() const override { return uploading; }
    std::optional<std::string> CrossGameUserID() const override;
    void CrossGameUserID(const std::string& value) override;
    std::string AndroidRegistrationID() const override { return androidRegistrationId; }
    void AndroidRegistrationID(const std::string& value) override;
    std::string PushNotificationToken() const override { return pushNotificationToken; }
    void PushNotificationToken(const std::string& value) override;
    void FlushPending() override;

    // Public because it needs no started client, but not free of effects: each call advances the
    // facade's event number.
    MapPtr AddGeneralParamsToEventSchema(MapPtr map);
    static std::optional<base::DateTime> GetFirstSession();
    static std::optional<base::DateTime> GetLastSession();
    /// Applies a session configuration answer. Nothing calls it: the answer is not applied.
    void HandleSessionConfiguration(const MapPtr& answer);

    // The client keeps ownership, so the pointer must not be deleted or kept beyond the client's
    // life.
    EventStore* GetEventStore() const { return eventStore.get(); }
    const std::map<std::string, TriggerList>& EventTriggers() const { return eventTriggers; }

private:
    // Static, with the client passed as a shared pointer: a member coroutine would keep only a
    // bare this across its suspensions, and the client could vanish meanwhile.
    static engine::Routine UploadRoutine(std::shared_ptr<VDLImpl> self);
    static engine::Routine PostEvents(std::shared_ptr<VDLImpl> self, std::vector<std::string> events,
                                      std::shared_ptr<std::pair<bool, std::int32_t>> result);
    void TriggerDefaultEvents(bool newPlayer);
    void StartEngagement(std::shared_ptr<Engagement> engagement, EngageResponse response);
    bool Whitelisted(const std::shared_ptr<Engagement>& engagement) const;

    std::unique_ptr<EventStore> eventStore;
    std::shared_ptr<EngageCache> engageCache;
    std::shared_ptr<ActionStore> actionStore;
    std::unique_ptr<ExecutionCountManager> executionCountManager;
    bool started = false;
    // True while an UploadingFlag lives in UploadRoutine. Upload refuses to start another routine
    // as long as it is set.
    bool uploading = false;
    // Time of the last pause, put back to a default value when a long absence leads to a new
    // session.
    base::DateTime lastActive;
    // A push notification that arrived before the start. It holds one event at most, so the latest
    // wins.
    std::optional<GameEventVDL> launchNotificationEvent;
    // Held in memory only, unlike the cross-game id, so the app has to set them again in each
    // process.
    std::string pushNotificationToken, androidRegistrationId;
    // Empty lists restrict nothing.
    std::vector<std::string> whitelistDps, whitelistEvents;
    // Keyed by event name. Each group is sorted by CompareTo, and RecordEvent hands it to the
    // action in that order.
    std::map<std::string, TriggerList> eventTriggers;
    std::vector<std::string> cacheImages;
    // Keeps the default events to one round per start; StopSDK and a start with a new player reset
    // it.
    bool hasSentDefaultEvents = false;
    bool newPlayer = false;
    // Number of configuration retries already scheduled. It serves as the exponent of the delay,
    // so it must not go below 0.
    std::int32_t retryAttempts = 0;
    // Groups repeated upload failures so that a lasting outage is not logged at each upload
    // period.
    base::FailureRun uploadFailures;
};

/// The client once the player asked to be forgotten or not to be tracked: records nothing and
/// sends one forget-me event until it is delivered.
class VDLNonTracking : public VDLBase {
public:
    explicit VDLNonTracking(VDL& facade);

    void OnPauseChanged(bool) override {}
    void OnDestroyed() override {}
    void StartSDK(bool newPlayer) override;
    // Only the flag changes: unlike VDLImpl, no closing event is recorded and no upload is begun.
    void StopSDK() override { started = false; }
    EventAction RecordEvent(GameEventBase& gameEvent) override;
    EventAction RecordEvent(std::string_view eventName) override;
    EventAction RecordEvent(std::string_view eventName, const Map& parameters) override;
    void RequestEngagement(std::shared_ptr<Engagement> engagement, MapCallback callback) override;
    void RequestEngagement(std::shared_ptr<Engagement> engagement, EngagementCallback onCompleted,
                           ErrorCallback onError) override;
    void RecordPushNotification(const Map&) override {}
    void RequestSessionConfiguration() override;
    // Nothing is recorded by this client, so there is no batch to send.
    void Upload() override {}
    void DownloadImageAssets() override;
    void ClearPersistentData() override {}
    void ForgetMe() override;
    void StopTrackingMe() override;
    bool HasStarted() const override { return started; }
    bool IsUploading() const override { return uploading; }
    std::optional<std::string> CrossGameUserID() const override { return crossGameUserID; }
    // Kept in memory for the getter only; the preferences are not touched and no event is
    // recorded, in contrast to VDLImpl.
    void CrossGameUserID(const std::string& value) override { crossGameUserID = value; }
    std::string AndroidRegistrationID() const override { return androidRegistrationID; }
    void AndroidRegistrationID(const std::string& value) override { androidRegistrationID = value; }
    std::string PushNotificationToken() const override { return pushNotificationToken; }
    void PushNotificationToken(const std::string& value) override { pushNotificationToken = value; }

private:
    // Takes shared ownership for the same reason as the upload routines: the client must live
    // until the request has ended.
    static engine::Routine Send(std::shared_ptr<VDLNonTracking> self, HttpRequest request);

    bool started = false;
    bool uploading = false;
    std::optional<std::string> crossGameUserID;
    std::string pushNotificationToken, androidRegistrationID;
};

}  // namespace VexmoorDL
