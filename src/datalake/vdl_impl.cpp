/*
 * Turns game events into JSON in a local store, posts them in batches, and asks the engage service
 * for decisions. An event passes the whitelist, receives the common parameters, is pushed to the
 * store and comes back as an action carrying its triggers. An upload swaps the store, posts what
 * it reads and clears it only when the batch was accepted or answered with 400. StartSDK has to
 * come first: recording and engagement requests throw without it, while Upload merely logs.
 * Network work runs in routines that share ownership of the client, and timers and answer
 * callbacks hold weak pointers or the facade.
 */
#include "datalake/vdl_impl.h"

#include <algorithm>
#include <stdexcept>

#include "base/hash.h"
#include "base/text.h"
#include "datalake/client_info.h"
#include "datalake/image_message_store.h"
#include "datalake/network.h"
#include "engine/prefs/prefs.h"

namespace VexmoorDL {
namespace {

constexpr const char* kUploadFailed = "Event upload failed - try again later.";

// An absent time counts as 0, so a player without a stored session still reports a number. A time
// one and a half seconds ago gives 1500.
double MillisecondsSince(const std::optional<base::DateTime>& time) {
    if (!time) return 0;
    return (VDLBase::UtcNow() - *time).TotalMilliseconds();
}

// The key is looked up first so that a preference never written comes back as nullopt, which
// MillisecondsSince turns into 0.
std::optional<base::DateTime> StoredTime(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    return base::DateTime::ParseTimestamp(engine::Prefs::GetString(key));
}

// An empty value leaves the map untouched, so the key is missing from the event instead of being
// sent as empty text.
void SetIfNotEmpty(Map& map, std::string_view key, const std::string& value) {
    if (!value.empty()) map.Set(key, Value(value));
}

/// Clears the flag however the routine ends, also when its runner is destroyed.
struct UploadingFlag {
    // A reference into the client, which therefore has to outlive this object. In UploadRoutine
    // the frame's own shared pointer ensures that, as parameters are destroyed after locals.
    bool& flag;
    explicit UploadingFlag(bool& f) : flag(f) { flag = true; }
    ~UploadingFlag() { flag = false; }
    // A copy would clear the flag when it is destroyed, while the upload it guards is still
    // running.
    UploadingFlag(const UploadingFlag&) = delete;
    UploadingFlag& operator=(const UploadingFlag&) = delete;
};

}  // namespace

VDLImpl::VDLImpl(VDL& facade) : VDLBase(facade) {
    lastActive = base::DateTime();
    Settings& settings = vdl.GetSettings();
    std::string folder;
    // Settings are held by reference, so switching UseEventStore off below changes them for
    // everyone who reads the facade's settings.
    if (settings.UseEventStore) {
        folder = PersistentPath(Settings::EVENT_STORAGE_PATH);
        if (!Utils::IsDirectoryWritable(folder)) {
            Logger::LogWarning("Event store path unwritable, event caching disabled.");
            settings.UseEventStore = false;
        }
    }
    eventStore = std::make_unique<EventStore>(settings.UseEventStore ? folder : std::string());
    // A writable folder can still fail to open as a store. The store is then built again with an
    // empty path, so eventStore is non-null either way once the constructor returns.
    if (settings.UseEventStore && !eventStore->IsInitialised()) {
        Logger::LogWarning("Failed to access event store path, event caching disabled.");
        settings.UseEventStore = false;
        eventStore = std::make_unique<EventStore>(std::string());
    }
    engageCache = std::make_shared<EngageCache>(settings);
    actionStore = std::make_shared<ActionStore>(PersistentPath(Settings::ACTIONS_STORAGE_PATH));
    imageMessageStore = std::make_shared<ImageMessageStore>(vdl);
    executionCountManager = std::make_unique<ExecutionCountManager>();
    engageFactory = std::make_unique<EngageFactory>(*this);
}

void VDLImpl::StartSDK(bool isNewPlayer) {
    // Set before the session begins, because recording and engagement requests throw while it is
    // false.
    started = true;
    newPlayer = isNewPlayer;
    // Cached answers and stored actions belong to the previous player and must not reach the new
    // one. Resetting the flag lets the default events go out again; for a returning player a
    // repeated start leaves it as it was.
    if (isNewPlayer) {
        engageCache->Clear();
        actionStore->Clear();
        hasSentDefaultEvents = false;
    }
    retryAttempts = 0;
    NewSession();
    const Settings& settings = vdl.GetSettings();
    if (settings.BackgroundEventUpload) {
        // The repeating call captures the facade and not this client, so each period goes through
        // whichever Upload the facade offers. StopSDK ends it with CancelInvokes.
        VDL* facade = &vdl;
        facade->InvokeRepeating(settings.BackgroundEventUploadStartDelaySeconds,
                                settings.BackgroundEventUploadRepeatRateSeconds, [facade] { facade->Upload(); });
    }
}

void VDLImpl::StopSDK() {
    if (!started) {
        Logger::LogDebug("SDK not running");
        return;
    }
    Logger::LogInfo("Stopping VDL SDK");
    // The order matters: RecordEvent throws and Upload refuses once started is false, so the last
    // event and the last upload come before the flags are cleared. The routine itself does not
    // look at started and can finish afterwards. If an upload is already running, no second one is
    // begun here.
    RecordEvent("gameEnded").Run();
    vdl.CancelInvokes();
    Upload();
    started = hasSentDefaultEvents = newPlayer = false;
    retryAttempts = 0;
}

void VDLImpl::OnPauseChanged(bool paused) {
    if (paused) {
        // The pause time is what the resume below measures against. Buffers and cache are written
        // now because a paused process may be ended without another call.
        lastActive = UtcNow();
        eventStore->FlushBuffers();
        engageCache->Save();
        return;
    }
    // A resume of a client that is not running begins nothing.
    if (!started) return;
    // The comparison is strict: with a timeout of 300 seconds, an absence of exactly 300 continues
    // the session and 301 begins a new one. The new session also gets its full number of
    // configuration retries back.
    if ((UtcNow() - lastActive).TotalSeconds() > vdl.GetSettings().SessionTimeoutSeconds) {
        retryAttempts = 0;
        lastActive = base::DateTime();
        NewSession();
    }
}

void VDLImpl::OnDestroyed() {
    if (!eventStore) return;
    // Flushing has to come before Dispose, while the store can still take the buffered events.
    eventStore->FlushBuffers();
    eventStore->Dispose();
}

void VDLImpl::FlushPending() { eventStore->FlushBuffers(); }

std::optional<base::DateTime> VDLImpl::GetFirstSession() { return StoredTime("VDLSDK_FIRST_SESSION"); }
std::optional<base::DateTime> VDLImpl::GetLastSession() { return StoredTime("VDLSDK_LAST_SESSION"); }

// Fills the given map in place and returns the same pointer. Each call uses up an event number and
// a fresh UUID, so it must run once per event.
MapPtr VDLImpl::AddGeneralParamsToEventSchema(MapPtr map) {
    Map& m = *map;
    const auto userId = vdl.UserID();
    // User and session are set even when unknown, as a null value, whereas the optional texts
    // below are left out when empty.
    m.Set("userID", userId ? Value(*userId) : Value());
    m.Set("sessionID", vdl.SessionID ? Value(*vdl.SessionID) : Value());
    m.Set("eventUUID", Value(base::NewGuid().value_or("")));
    // Raised before use: with a counter at 0 the first event is numbered 1.
    vdl.EventNumber += 1;
    m.Set("eventNumber", Value(vdl.EventNumber));
    SetIfNotEmpty(m, "deviceID", vdl.DeviceID);
    SetIfNotEmpty(m, "gameDeviceID", vdl.GameDeviceID);
    SetIfNotEmpty(m, "externalID", vdl.ExternalID);
    SetIfNotEmpty(m, "advertisingID", vdl.AdvertisingID);
    SetIfNotEmpty(m, "gameNetwork", vdl.GameNetwork);
    SetIfNotEmpty(m, "clientVersion", vdl.ClientVersion);
    if (const auto timestamp = GetCurrentTimestamp()) m.Set("eventTimestamp", Value(*timestamp));
    const std::string offset = ClientInfo::TimezoneOffset();
    if (!offset.empty()) {
        // An offset that is not a whole number throws. RecordEvent calls this method outside its
        // try block, so the exception reaches the code that recorded the event.
        const auto parsed = base::ParseInt32(offset);
        if (!parsed) throw std::runtime_error("Input string was not in a correct format.");
        m.Set("timezoneOffset", Value(*parsed));
    }
    m.Set("timeSinceFirstSession", Value(MillisecondsSince(GetFirstSession())));
    m.Set("timeSinceLastSession", Value(MillisecondsSince(GetLastSession())));
    SetIfNotEmpty(m, "sdkVersion", std::string(Settings::SDK_VERSION));
    SetIfNotEmpty(m, "deviceName", ClientInfo::DeviceName());
    SetIfNotEmpty(m, "hardwareVersion", ClientInfo::DeviceModel());
    SetIfNotEmpty(m, "deviceType", ClientInfo::DeviceType());
    SetIfNotEmpty(m, "operatingSystemVersion", ClientInfo::OperatingSystemVersion().value_or(""));
    SetIfNotEmpty(m, "manufacturer", ClientInfo::Manufacturer());
    SetIfNotEmpty(m, "platform", vdl.Platform);
    SetIfNotEmpty(m, "operatingSystem", ClientInfo::OperatingSystem());
    SetIfNotEmpty(m, "country", ClientInfo::CountryCode().value_or(""));
    SetIfNotEmpty(m, "userLanguage", ClientInfo::LanguageCode());
    SetIfNotEmpty(m, "gameLanguage", vdl.GameLanguage);
    if (engine::Prefs::HasKey("VDLSDK_FIRST_SESSION")) {
        const std::string first = engine::Prefs::GetString("VDLSDK_FIRST_SESSION");
        // Keeps the text before the first space, so "DAY TIME" becomes "DAY". Without a space,
        // find returns npos and substr keeps the whole text.
        m.Set("pr_install_date", Value(first.substr(0, first.find(' '))));
    }
    SetIfNotEmpty(m, "vendor", vdl.Vendor);
    return map;
}

EventAction VDLImpl::RecordEvent(GameEventBase& gameEvent) {
    if (!started) throw std::runtime_error("You must first start the SDK via the StartSDK method");
    const std::string& name = gameEvent.Name();
    // An empty whitelist lets every event through. A refused event returns here, before the common
    // parameters are added, so it uses no event number and leaves no gap in the numbering.
    if (!whitelistEvents.empty() &&
        std::find(whitelistEvents.begin(), whitelistEvents.end(), name) == whitelistEvents.end()) {
        Logger::LogDebug("Event " + name + " is not whitelisted, ignoring");
        return EventAction::CreateEmpty(gameEvent);
    }
    // Added to the event's own parameters before AsDictionary builds the map that is stored.
    gameEvent.Parameters().AddParam("platform", Value(vdl.Platform));
    gameEvent.Parameters().AddParam("sdkVersion", Value(Settings::SDK_VERSION));
    const MapPtr map = AddGeneralParamsToEventSchema(gameEvent.AsDictionary());
    // A full store or a failing conversion costs only the stored copy: it is logged, and the
    // caller still gets an action with the event's triggers.
    try {
        if (!eventStore->Push(ToJson(*map))) Logger::LogWarning("Event store full, dropping '" + name + "' event.");
    } catch (const std::exception& error) {
        Logger::LogWarning("Unable to generate JSON for '" + name + "' event. " + error.what());
    }
    // Looked up with find, since operator[] would add an empty group for each event name that has
    // no trigger.
    const auto found = eventTriggers.find(name);
    return EventAction(gameEvent, found == eventTriggers.end() ? TriggerList{} : found->second, actionStore,
                       &vdl.GetSettings());
}

EventAction VDLImpl::RecordEvent(std::string_view eventName) {
    GameEventVDL gameEvent{std::string(eventName)};
    return RecordEvent(gameEvent);
}

EventAction VDLImpl::RecordEvent(std::string_view eventName, const Map& parameters) {
    GameEventVDL gameEvent{std::string(eventName)};
    for (const auto& [key, value] : parameters.entries) gameEvent.AddParam(key, value);
    return RecordEvent(gameEvent);
}

void VDLImpl::Upload() {
    if (!started) {
        Logger::LogError("You must first start the SDK via the StartSDK method.");
        return;
    }
    // Two overlapping uploads would work on the same store, and one could clear what the other has
    // yet to deliver.
    if (uploading) {
        Logger::LogWarning("Event upload already in progress, try again later.");
        return;
    }
    // The routine receives a shared pointer to keep the client alive until it ends. This needs the
    // client to be owned by a shared_ptr, as shared_from_this throws otherwise.
    StartRoutine(UploadRoutine(std::static_pointer_cast<VDLImpl>(shared_from_this())));
}

engine::Routine VDLImpl::UploadRoutine(std::shared_ptr<VDLImpl> self) {
    const UploadingFlag flag(self->uploading);
    // Swap comes before Read, and ClearOut waits until the post is settled, so the early returns
    // below never clear events that were read but not delivered.
    self->eventStore->Swap();
    const auto events = self->eventStore->Read();
    if (!events || events->empty()) co_return;
    Logger::LogDebug("Starting event upload.");
    // Shared with the answer callback, which fills it while this routine waits. It starts as
    // failed with status 0, so a send that ends without an answer counts as a failure.
    auto result = std::make_shared<std::pair<bool, std::int32_t>>(false, 0);
    auto post = PostEvents(self, *events, result);
    co_await post;
    const auto [succeeded, status] = *result;
    // A 400 means the endpoint answered but refused the batch, and sending the same body again
    // would only be refused again. It therefore goes on to ClearOut like a success. With a status
    // of 503 or 0 the routine ends here and the events stay in the store.
    if (!succeeded && status != 400) {
        // A collect endpoint that stays down is told of once, and how often once it is back.
        if (self->uploadFailures.Fail(kUploadFailed)) Logger::LogWarning(kUploadFailed);
        co_return;
    }
    // Reached for a 400 as well: the endpoint did answer, so the run of failures is over.
    self->uploadFailures.Succeed();
    if (const auto ended = self->uploadFailures.TakeEnded())
        Logger::LogWarning(ended->failure + " (" + std::to_string(ended->repeats) + " more times)");
    Logger::LogDebug(succeeded ? "Event upload successful." : "Collect rejected events, possible corruption.");
    self->eventStore->ClearOut();
}

// Takes its arguments by value because a coroutine keeps copies of them in its frame, where
// references could dangle after a suspension.
engine::Routine VDLImpl::PostEvents(std::shared_ptr<VDLImpl> self, std::vector<std::string> events,
                                    std::shared_ptr<std::pair<bool, std::int32_t>> result) {
    // The events are already JSON texts, so joining them is enough: {"a":1} and {"b":2} become
    // {"eventList":[{"a":1},{"b":2}]}.
    std::string body = "{\"eventList\":[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) body += ',';
        body += events[i];
    }
    body += "]}";
    VDL& vdl = self->vdl;
    // With a hash secret the URL carries a hash of the body. The body must be complete before this
    // point and be sent exactly as hashed.
    const std::string url =
        vdl.HashSecret.empty()
            ? VDL::FormatURI(Settings::COLLECT_URL_PATTERN, vdl.CollectURL(), vdl.EnvironmentKey, std::nullopt)
            : VDL::FormatURI(Settings::COLLECT_HASH_URL_PATTERN, vdl.CollectURL(), vdl.EnvironmentKey,
                             VDL::GenerateHash(body, vdl.HashSecret));
    HttpRequest request(url);
    request.HTTPMethod(HttpRequest::HTTPMethodType::POST);
    request.HTTPBody(body);
    request.setHeader("Content-Type", "application/json");
    const Settings& settings = vdl.GetSettings();
    auto send = Network::SendWithRetries(std::move(request), settings.HttpRequestMaxRetries,
                                         settings.HttpRequestRetryDelaySeconds,
                                         [result](std::int32_t status, const std::string&,
                                                  const std::optional<std::string>&) {
                                             // Statuses from 1 to 399 succeed, so 204 and 302
                                             // pass. Zero, negative values and 400 upwards fail.
                                             result->first = status > 0 && status < 400;
                                             result->second = status;
                                         });
    co_await send;
}

void VDLImpl::RequestSessionConfiguration() {
    Logger::LogDebug("Requesting session configuration");
    // The decision point "config" together with the flavour "internal" is the pair StartEngagement
    // recognises as a configuration request; changing either one makes it an ordinary engagement.
    auto engagement = std::make_shared<Engagement>("config");
    engagement->Flavour = "internal";
    engagement->AddParam("timeSinceFirstSession", Value(MillisecondsSince(GetFirstSession())));
    engagement->AddParam("timeSinceLastSession", Value(MillisecondsSince(GetLastSession())));
    // The answer is not applied: only the default events follow it (see HandleSessionConfiguration).
    RequestEngagement(engagement, MapCallback([](const MapPtr&) {}));
}

bool VDLImpl::Whitelisted(const std::shared_ptr<Engagement>& engagement) const {
    // An empty list allows every decision point. Otherwise the combined text of decision point and
    // flavour must match an entry exactly, so listing one flavour does not admit another.
    if (whitelistDps.empty()) return true;
    return std::find(whitelistDps.begin(), whitelistDps.end(), engagement->GetDecisionPointAndFlavour()) !=
           whitelistDps.end();
}

void VDLImpl::StartEngagement(std::shared_ptr<Engagement> engagement, EngageResponse response) {
    // Wrong use, such as a client not started or a missing URL, throws to the caller. Failures
    // while the request is built are caught below and only logged.
    if (!started) throw std::runtime_error("You must first start the SDK via the StartSDK method.");
    if (vdl.EngageURL().empty()) throw std::runtime_error("Engage URL not configured.");
    try {
        const MapPtr dictionary = engagement->AsDictionary();
        EngageRequest request(engagement->DecisionPoint);
        // Only a text flavour and a map of parameters are taken over. Other types count as absent,
        // and missing parameters become an empty map, not a null pointer.
        if (const auto* f = dictionary->Find("flavour"); f && f->Is<std::string>()) request.Flavour = f->Text();
        const auto* p = dictionary->Find("parameters");
        request.Parameters = p && p->Is<MapPtr>() ? *p->Get<MapPtr>() : NewMap();
        const bool configuration = request.DecisionPoint == "config" && request.Flavour == "internal";
        StartRoutine(Engage::Request(engageCache, std::move(request), std::move(response), configuration));
    } catch (const std::exception& error) {
        Logger::LogWarning(std::string("Engagement request failed: ") + error.what());
    }
}

void VDLImpl::RequestEngagement(std::shared_ptr<Engagement> engagement, MapCallback callback) {
    // The whitelist is consulted only for a running client with an engage URL. In the other cases
    // the call falls through to StartEngagement, which throws, so that wrong use is not hidden
    // behind an empty answer.
    if (started && !vdl.EngageURL().empty() && !Whitelisted(engagement)) {
        Logger::LogDebug("Decision point " + engagement->DecisionPoint + " is not whitelisted");
        if (callback) callback(NewMap());
        return;
    }
    // A weak pointer keeps a pending request from prolonging the client's life; an answer that
    // arrives after its destruction does nothing. The newPlayer flag is read when the answer
    // arrives, not when the request is made.
    std::weak_ptr<VDLBase> weak = weak_from_this();
    StartEngagement(std::move(engagement), [weak](const std::string&, std::int32_t, const std::optional<std::string>&) {
        if (auto self = std::static_pointer_cast<VDLImpl>(weak.lock())) self->TriggerDefaultEvents(self->newPlayer);
    });
}

void VDLImpl::RequestEngagement(std::shared_ptr<Engagement> engagement, EngagementCallback onCompleted,
                                ErrorCallback) {
    if (started && !vdl.EngageURL().empty() && !Whitelisted(engagement)) {
        Logger::LogDebug("Decision point " + engagement->DecisionPoint + " is not whitelisted");
        // A refused decision point looks like a successful answer without content, so callers need
        // no separate case for it. The callback runs before this method returns.
        engagement->StatusCode = 200;
        engagement->Raw("{}");
        if (onCompleted) onCompleted(*engagement);
        return;
    }
    // A second pointer is needed because the next statement moves the first, and the order in
    // which arguments are evaluated is not fixed. It also keeps the engagement alive until the
    // answer arrives.
    auto held = engagement;
    StartEngagement(std::move(engagement), [held, onCompleted](const std::string& answer, std::int32_t status,
                                                               const std::optional<std::string>& error) {
        // Answer, status and error are all in place before onCompleted runs, which happens for any
        // status, so the callback has to look at Error and StatusCode itself.
        held->Raw(answer);
        held->StatusCode = status;
        held->Error = error;
        if (onCompleted) onCompleted(*held);
    });
}

void VDLImpl::TriggerDefaultEvents(bool isNewPlayer) {
    // A notification kept from before the start goes out even if the default events were already
    // sent. It is taken out and reset before recording, as a moved-from optional still counts as
    // filled and would be sent again.
    if (launchNotificationEvent) {
        auto held = std::move(*launchNotificationEvent);
        launchNotificationEvent.reset();
        RecordEvent(held).Run();
    }
    if (hasSentDefaultEvents) return;
    const Settings& settings = vdl.GetSettings();
    if (settings.OnFirstRunSendNewPlayerEvent && isNewPlayer) {
        Logger::LogDebug("Sending 'newPlayer' event");
        GameEventVDL e("newPlayer");
        if (const auto country = ClientInfo::CountryCode()) e.AddParam("userCountry", Value(*country));
        RecordEvent(e).Run();
    }
    if (settings.OnInitSendGameStartedEvent) {
        Logger::LogDebug("Sending 'gameStarted' event");
        GameEventVDL e("gameStarted");
        e.AddParam("clientVersion", Value(vdl.ClientVersion));
        // Identifiers the player does not have are left out, so their absence differs from an
        // empty value in the event.
        if (const auto cross = CrossGameUserID(); cross && !cross->empty()) e.AddParam("vdlCrossGameUserID", Value(*cross));
        if (!pushNotificationToken.empty()) e.AddParam("pushNotificationToken", Value(pushNotificationToken));
        if (!androidRegistrationId.empty()) e.AddParam("androidRegistrationID", Value(androidRegistrationId));
        RecordEvent(e).Run();
    }
    if (settings.OnInitSendClientDeviceEvent) {
        Logger::LogDebug("Sending 'clientDevice' event");
        GameEventVDL e("clientDevice");
        const auto version = ClientInfo::OperatingSystemVersion();
        e.AddParam("deviceName", Value(ClientInfo::DeviceName()))
            .AddParam("deviceType", Value(ClientInfo::DeviceType()))
            .AddParam("hardwareVersion", Value(ClientInfo::DeviceModel()))
            .AddParam("operatingSystem", Value(ClientInfo::OperatingSystem()))
            .AddParam("operatingSystemVersion", version ? Value(*version) : Value())
            .AddParam("timezoneOffset", Value(ClientInfo::TimezoneOffset()))
            .AddParam("userLanguage", Value(ClientInfo::LanguageCode()));
        e.AddParam("manufacturer", Value(ClientInfo::Manufacturer()));
        RecordEvent(e).Run();
    }
    // Set after the last event: if recording one of them throws, the flag stays false and the next
    // call begins the series again.
    hasSentDefaultEvents = true;
}

void VDLImpl::HandleSessionConfiguration(const MapPtr& answer) {
    const Settings& settings = vdl.GetSettings();
    if (!answer || answer->Size() == 0) {
        Logger::LogWarning("Session configuration failed");
        vdl.NotifyOnSessionConfigurationFailed();
        // The wait doubles with each attempt: a factor of 5 gives 5, 10 and 20 seconds for
        // attempts 0, 1 and 2. StartSDK, StopSDK and a resume after the session timeout set the
        // counter back to 0.
        if (retryAttempts < settings.HttpRequestConfigurationMaxRetries) {
            const int delay = settings.HttpRequestConfigurationRetryBackoffFactorSeconds * (1 << retryAttempts);
            Logger::LogWarning("Scheduling retry of configuration request " + std::to_string(retryAttempts + 1) + " of " +
                               std::to_string(settings.HttpRequestConfigurationMaxRetries) + " in " +
                               std::to_string(delay) + " seconds ");
            ++retryAttempts;
            // The client may be destroyed before the delay is over, in which case the retry is
            // dropped.
            std::weak_ptr<VDLBase> weak = weak_from_this();
            vdl.Invoke(delay, [weak] {
                if (auto self = weak.lock()) self->RequestSessionConfiguration();
            });
        }
        // Default events do not depend on a configuration. A later retry does not repeat them, as
        // hasSentDefaultEvents is set by then.
        TriggerDefaultEvents(newPlayer);
        return;
    }
    const Value* parametersValue = answer->Find("parameters");
    const MapPtr parameters = parametersValue && parametersValue->Is<MapPtr>() ? *parametersValue->Get<MapPtr>() : NewMap();
    // A missing key or a value that is not a list gives an empty list, and entries that are not
    // text are skipped. For the two whitelists, empty means that everything is allowed.
    const auto texts = [&](std::string_view key) {
        std::vector<std::string> out;
        if (const auto* v = parameters->Find(key); v && v->Is<ListPtr>()) {
            for (const auto& item : **v->Get<ListPtr>()) {
                if (item.Is<std::string>()) out.push_back(item.Text());
            }
        }
        return out;
    };
    whitelistDps = texts("dpWhitelist");
    whitelistEvents = texts("eventsWhitelist");
    // Emptied first so that the triggers of an earlier configuration do not remain beside the new
    // ones.
    eventTriggers.clear();
    if (const auto* v = parameters->Find("triggers"); v && v->Is<ListPtr>()) {
        const auto& list = **v->Get<ListPtr>();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // EventTrigger reads base::Json, so the value is written out as text and parsed again.
            // Text that does not parse becomes an empty Json.
            const auto parsed = base::Json::Parse(ToJson(list[i]));
            std::shared_ptr<EventTrigger> trigger;
            // One rule of the wrong shape is left out; the rest of the configuration still applies.
            try {
                trigger = std::make_shared<EventTrigger>(this, static_cast<std::int32_t>(i),
                                                         parsed.value_or(base::Json()), *executionCountManager);
            } catch (const std::exception& error) {
                Logger::LogWarning("Skipping trigger " + std::to_string(i) + " of the configuration: " + error.what());
                continue;
            }
            const auto* persistent = trigger->GetResponse().Find("parameters");
            // Only a boolean true marks a trigger as persistent; the text "true" does not count.
            // This has to happen before the pointer is moved into its group below.
            if (persistent && persistent->IsObject()) {
                if (const auto* flag = persistent->Find("vdlIsPersistent"); flag && flag->IsBool() && flag->AsBool())
                    actionStore->Put(*trigger, trigger->GetResponse());
            }
            eventTriggers[trigger->GetEventName()].push_back(std::move(trigger));
        }
        for (auto& [name, group] : eventTriggers) {
            // Stable, so triggers that compare equal keep the order they have in the
            // configuration.
            std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b); });
        }
    }
    cacheImages = texts("imageCache");
    if (!cacheImages.empty()) DownloadImageAssets();
    Logger::LogDebug("Session configured");
    const auto* cached = parameters->Find("isCachedResponse");
    vdl.NotifyOnSessionConfigured(cached && cached->Is<bool>() && *cached->Get<bool>());
    // Runs last so that the default events already meet the new whitelist and triggers.
    TriggerDefaultEvents(newPlayer);
}

void VDLImpl::RecordPushNotification(const Map& payload) {
    Logger::LogDebug("Received push notification: " + ToJson(payload));
    GameEventVDL e("notificationOpened");
    // Accepts both integer widths, doubles and numeric text. A double loses its fraction, so 12.9
    // becomes 12; text that is no number throws and ends the parsing below.
    const auto asInt = [](const Value& v) -> std::int64_t {
        if (const auto* i = v.Get<std::int64_t>()) return *i;
        if (const auto* i = v.Get<std::int32_t>()) return *i;
        if (const auto* d = v.Get<double>()) return static_cast<std::int64_t>(*d);
        if (const auto parsed = base::ParseInt64(v.Text())) return *parsed;
        throw std::runtime_error("Input string was not in a correct format.");
    };
    // The first unreadable field stops the reading, but parameters added before it stay and the
    // event is still recorded or kept.
    try {
        if (const auto* v = payload.Find("_dlId")) e.AddParam("notificationId", Value(asInt(*v)));
        if (const auto* v = payload.Find("_dlName")) e.AddParam("notificationName", *v);
        bool campaign = false;
        if (const auto* v = payload.Find("_dlCampaign")) {
            e.AddParam("campaignId", Value(asInt(*v)));
            campaign = true;
        }
        if (const auto* v = payload.Find("_dlCohort")) {
            e.AddParam("cohortId", Value(asInt(*v)));
            campaign = true;
        }
        // The sender is added only if a campaign or cohort was found above, so those two have to
        // be read first.
        if (const auto* v = payload.Find("_dlCommunicationSender"); v && campaign) {
            e.AddParam("communicationSender", *v);
            e.AddParam("communicationState", Value("OPEN"));
        }
        if (const auto* v = payload.Find("_dlLaunch")) {
            // The launch mark may come as a boolean or as text; "True" and "TRUE" count, any other
            // text is false.
            const bool launch = v->Is<bool>() ? *v->Get<bool>() : base::EqualsIgnoreCaseAscii(v->Text(), "true");
            e.AddParam("notificationLaunch", Value(launch));
        }
        e.AddParam("communicationState", Value("OPEN"));
    } catch (const std::exception& error) {
        Logger::LogError(std::string("Error parsing push notification payload. ") + error.what());
    }
    if (started) {
        RecordEvent(e).Run();
    } else {
        // Kept until TriggerDefaultEvents sends it after the start. A second notification before
        // then replaces the first.
        launchNotificationEvent = std::move(e);
    }
}

void VDLImpl::DownloadImageAssets() {
    Logger::LogDebug("Downloading image assets");
    // The callbacks hold the facade and not this client, so they can still report after the client
    // is gone, as long as the facade lives.
    VDL* facade = &vdl;
    StartRoutine(ImageMessageStore::Prefetch(
        imageMessageStore,
        [facade] {
            Logger::LogDebug("Image cache populated");
            facade->NotifyOnImageCachePopulated();
        },
        [facade](const std::string& cause) {
            Logger::LogDebug("Image caching failed due to " + cause);
            facade->NotifyOnImageCachingFailed(cause);
        },
        cacheImages));
}

// Empties the stores and the execution counts only. The started flag, whitelists, triggers and
// values in the preferences stay as they are.
void VDLImpl::ClearPersistentData() {
    if (eventStore) eventStore->ClearAll();
    if (engageCache) engageCache->Clear();
    if (actionStore) actionStore->Clear();
    if (imageMessageStore) imageMessageStore->Clear();
    if (executionCountManager) executionCountManager->Clear();
}

// Stopping goes the usual way, so a running client still records 'gameEnded' and asks for a last
// upload.
void VDLImpl::ForgetMe() {
    if (started) StopSDK();
}

void VDLImpl::StopTrackingMe() {
    if (started) StopSDK();
}

std::optional<std::string> VDLImpl::CrossGameUserID() const {
    if (!engine::Prefs::HasKey("VDLSDK_CROSS_GAME_USER_ID")) return std::nullopt;
    return engine::Prefs::GetString("VDLSDK_CROSS_GAME_USER_ID");
}

void VDLImpl::CrossGameUserID(const std::string& value) {
    if (value.empty()) {
        Logger::LogWarning("CrossGameUserID cannot be null or empty");
        return;
    }
    // Saved in the preferences, so it outlives the process. Set before the start, it causes no
    // event of its own here, and 'gameStarted' carries it if that event is enabled.
    engine::Prefs::SetString("VDLSDK_CROSS_GAME_USER_ID", value);
    if (started) RecordEvent("vdlRegisterCrossGameUserID", Map{{{"vdlCrossGameUserID", Value(value)}}});
}

void VDLImpl::AndroidRegistrationID(const std::string& value) {
    // Setting the same id again sends nothing, so an app may pass it at each launch. The member is
    // updated after recording, so if that throws, the old id stays and a repeated call tries
    // again.
    if (value.empty() || value == androidRegistrationId) return;
    if (started) RecordEvent("notificationServices", Map{{{"androidRegistrationID", Value(value)}}});
    androidRegistrationId = value;
}

void VDLImpl::PushNotificationToken(const std::string& value) {
    // Follows the same order as the registration id. A token set before the start is kept and
    // travels with 'gameStarted' when that event is enabled.
    if (value.empty() || value == pushNotificationToken) return;
    if (started) RecordEvent("notificationServices", Map{{{"pushNotificationToken", Value(value)}}});
    pushNotificationToken = value;
}

}  // namespace VexmoorDL
