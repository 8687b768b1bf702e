/*
 * Splits the client into a facade component the game talks to and an interface with
 * interchangeable implementations behind it. Calls go down from the facade through its delegated
 * pointer; implementations come back up through their reference to the facade to begin sessions,
 * run routines and raise events. The facade replaces its implementation when the player opts out,
 * or when an opt-out ends, so a lasting reference should be to the facade. Settings, addresses and
 * identities stay on the facade and survive such a swap.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/event.h"
#include "datalake/event_trigger.h"
#include "datalake/events.h"
#include "datalake/logger.h"
#include "datalake/settings.h"
#include "engine/core/object.h"

namespace platform {
class ITervaneSdk;
}

namespace VexmoorDL {

class VDL;
class Engagement;
class EngageFactory;
class ImageMessageStore;

/// What the facade forwards to: the tracking client or the one that records nothing.
class VDLBase : public std::enable_shared_from_this<VDLBase> {
public:
    using TimestampFunction = std::function<std::optional<base::DateTime>()>;
    using MapCallback = std::function<void(const MapPtr&)>;
    using EngagementCallback = std::function<void(Engagement&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    explicit VDLBase(VDL& facade);
    virtual ~VDLBase() = default;
    VDLBase(const VDLBase&) = delete;
    VDLBase& operator=(const VDLBase&) = delete;

    virtual void OnPauseChanged(bool paused) = 0;
    virtual void OnDestroyed() = 0;
    // True when no player id was stored or a different one was given. The facade passes false when
    // it starts a replacement in the middle of a run.
    virtual void StartSDK(bool newPlayer) = 0;
    virtual void StopSDK() = 0;
    virtual EventAction RecordEvent(GameEventBase& gameEvent) = 0;
    virtual EventAction RecordEvent(std::string_view eventName) = 0;
    virtual EventAction RecordEvent(std::string_view eventName, const Map& parameters) = 0;
    virtual void RequestEngagement(std::shared_ptr<Engagement> engagement, MapCallback callback) = 0;
    virtual void RequestEngagement(std::shared_ptr<Engagement> engagement, EngagementCallback onCompleted,
                                   ErrorCallback onError) = 0;
    virtual void RecordPushNotification(const Map& payload) = 0;
    virtual void RequestSessionConfiguration() = 0;
    virtual void Upload() = 0;
    virtual void DownloadImageAssets() = 0;
    // Can arrive while the client is started, since the facade only warns about that. It is also
    // part of ForgetMe, directly after the outgoing implementation's own ForgetMe.
    virtual void ClearPersistentData() = 0;
    // On an opt-out the facade calls this on the outgoing implementation and then on its
    // replacement, so an implementation has to handle it in either role. StopTrackingMe follows
    // the same pattern.
    virtual void ForgetMe() = 0;
    virtual void StopTrackingMe() = 0;
    virtual bool HasStarted() const = 0;
    virtual bool IsUploading() const = 0;
    virtual std::optional<std::string> CrossGameUserID() const = 0;
    virtual void CrossGameUserID(const std::string& value) = 0;
    virtual std::string AndroidRegistrationID() const = 0;
    virtual void AndroidRegistrationID(const std::string& value) = 0;
    virtual std::string PushNotificationToken() const = 0;
    virtual void PushNotificationToken(const std::string& value) = 0;
    /// Writes what recording has buffered; called once a frame.
    virtual void FlushPending() {}

    // The trailing underscore keeps the method from hiding the type of the same name inside the
    // class. The result is null until an implementation has set a store.
    std::shared_ptr<ImageMessageStore> ImageMessageStore_() const { return imageMessageStore; }
    // Dereferenced without a check, so an implementation must have set its factory before anyone
    // asks for it.
    EngageFactory& GetEngageFactory() const { return *engageFactory; }

    // The function behind this is kept in the application's state, not in the implementation, so a
    // choice of timestamp source outlasts a swap.
    static std::optional<std::string> GetCurrentTimestamp();
    static std::optional<base::DateTime> DefaultTimestampFunc();
    static void UseCollectTimestamp(bool useCollect);
    // An empty function is accepted and means that no timestamp is given.
    static void SetTimestampFunc(TimestampFunction function);
    static base::DateTime UtcNow();

protected:
    // Goes through the facade, which calls RequestSessionConfiguration on the current
    // implementation and raises OnNewSession before this returns. The caller must therefore be
    // ready to be entered again.
    void NewSession();
    // Run by the facade, because an implementation is not an engine component itself.
    engine::RoutineHandle StartRoutine(engine::Routine routine);

    // A plain reference: the facade must outlive this object, including copies of the shared
    // pointer held after the facade has moved on to another implementation.
    VDL& vdl;
    std::shared_ptr<ImageMessageStore> imageMessageStore;
    std::unique_ptr<EngageFactory> engageFactory;
};

/// The data-lake client's one entry point, a component that survives scene loads. It holds what
/// the client was started with and the player's identities, and forwards the rest to its current
/// implementation, which it alone chooses and replaces.
class VDL : public engine::Component {
public:
    VDL();
    ~VDL() override;

    /// The one facade, made on first use; null once it has been destroyed.
    static VDL* Instance();
    /// The facade when it exists; never makes one.
    static VDL* Existing();
    /// Where the player's user and session ids come from; it outlives the application.
    static void SetTervane(platform::ITervaneSdk* tervane);
    /// Null when none was set.
    static platform::ITervaneSdk* Tervane();

    // Raised at the end of NewSession, when SessionID and the stored session times are already the
    // new ones.
    base::Event<> OnNewSession;
    base::Event<bool> OnSessionConfigured;
    base::Event<> OnSessionConfigurationFailed;
    base::Event<> OnImageCachePopulated;
    // Listeners get a reference to the cause and should copy the text if they keep it after the
    // call.
    base::Event<const std::string&> OnImageCachingFailed;

    void StartSDK(const ConfigurationVDL& configuration);
    // An empty userID keeps the stored player. One that differs from the stored id begins a new
    // player, whose session times, cross-game id and any opt-out are reset.
    void StartSDK(const ConfigurationVDL& configuration, const std::string& userID);
    /// From the "vdl_configuration" resource.
    void StartSDK();
    // Throws std::runtime_error when the configuration exists but cannot be read as expected; a
    // missing one is only logged.
    void StartSDK(const std::string& userID);
    void StopSDK();
    bool HasStarted() const;
    bool IsUploading() const;

    EventAction RecordEvent(GameEventBase& gameEvent);
    EventAction RecordEvent(std::string_view eventName);
    EventAction RecordEvent(std::string_view eventName, const Map& parameters);
    void RequestEngagement(std::shared_ptr<Engagement> engagement, VDLBase::MapCallback callback);
    void RequestEngagement(std::shared_ptr<Engagement> engagement, VDLBase::EngagementCallback onCompleted,
                           VDLBase::ErrorCallback onError);
    void RecordPushNotification(const Map& payload);
    void RequestSessionConfiguration();
    void Upload();
    void DownloadImageAssets();

    std::optional<std::string> UserID() const;
    void UserID(const std::string& value);
    std::optional<std::string> CrossGameUserID() const;
    void CrossGameUserID(const std::string& value);
    std::string AndroidRegistrationID() const;
    void AndroidRegistrationID(const std::string& value);
    std::string PushNotificationToken() const;
    void PushNotificationToken(const std::string& value);
    void ClearPersistentData();
    void ForgetMe();
    void StopTrackingMe();

    Settings& GetSettings() { return settings; }
    // Needs OnCreated to have run, as there is no implementation to ask before that.
    EngageFactory& GetEngageFactory() const { return delegated->GetEngageFactory(); }
    std::shared_ptr<ImageMessageStore> GetImageMessageStore() const { return delegated->ImageMessageStore_(); }
    void SetLoggingLevel(Logger::Level level) { Logger::SetLogLevel(level); }
    void UseCollectTimestamp(bool useCollect) { VDLBase::UseCollectTimestamp(useCollect); }
    void SetTimestampFunc(VDLBase::TimestampFunction function) { VDLBase::SetTimestampFunc(std::move(function)); }

    void NewSession();
    // The Notify methods are public because implementations are not part of this class; they are
    // their way to raise its events.
    void NotifyOnSessionConfigured(bool cached);
    void NotifyOnSessionConfigurationFailed();
    void NotifyOnImageCachePopulated();
    void NotifyOnImageCachingFailed(const std::string& cause);

    std::string ResolveEngageURL(const std::optional<std::string>& body) const;
    static std::string GenerateHash(std::string_view data, std::string_view secret);
    static std::string FormatURI(std::string_view pattern, std::string_view host, std::string_view environmentKey,
                                 const std::optional<std::string>& hash);
    static std::string GenerateSessionID();
    static std::string GenerateUserID();

    const std::string& CollectURL() const { return collectURL; }
    // Goes through FixURL, so an address without a scheme gets https. StartSDK overwrites it with
    // the configuration's address, so a value meant to last has to be set after starting.
    void CollectURL(std::string_view value) { collectURL = Utils::FixURL(value); }
    const std::string& EngageURL() const { return engageURL; }
    void EngageURL(std::string_view value) { engageURL = Utils::FixURL(value); }

    // The fields the game may set; sent with every event when not empty.
    std::string EnvironmentKey, GameDeviceID, DeviceID, ExternalID, GameLanguage, Vendor;
    std::int32_t UserLevel = 0;
    std::string AdvertisingID, GameNetwork;
    // Has no value until the first NewSession, unless the game sets one.
    std::optional<std::string> SessionID;
    // With an empty HashSecret, engage requests use the address without a hash.
    std::string HashSecret, ClientVersion, Platform;
    std::int32_t EventNumber = 0;

    /// The implementation in use; tests and the benchmark look at it.
    const std::shared_ptr<VDLBase>& Delegated() const { return delegated; }

    void OnCreated() override;
    void OnLateFrame() override;
    void OnPauseChanged(bool paused) override;
    void OnDestroyed() override;

    static void Describe(engine::TypeBuilder<VDL>& b);

private:
    // Null until OnCreated. Shared, so that work which holds its own pointer to an implementation
    // can finish after the facade has replaced it.
    std::shared_ptr<VDLBase> delegated;
    std::string collectURL, engageURL;
    Settings settings;
    // Held while the implementation is started, stopped or swapped. It is recursive because an
    // implementation called under it may call back into a locking method on the same thread, which
    // would deadlock a plain mutex.
    std::recursive_mutex lock;
};

void RegisterDataLakeTypes(engine::TypeRegistry& types);

}  // namespace VexmoorDL
