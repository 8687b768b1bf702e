/*
 * Gives the tracking interface a form that records nothing: events come back as empty actions,
 * engagements are answered on the spot with an empty result, and configuration or image requests
 * only notify the facade. The one thing it sends is the request to forget the user. Two preference
 * keys carry that request across runs, one set when it is asked for and one when a server has
 * accepted it. StartSDK compares them and sends again while only the first is there.
 */
#include "base/hash.h"
#include "base/text.h"
#include "datalake/network.h"
#include "datalake/vdl_impl.h"
#include "engine/prefs/prefs.h"

namespace VexmoorDL {

VDLNonTracking::VDLNonTracking(VDL& facade) : VDLBase(facade) { engageFactory = std::make_unique<EngageFactory>(*this); }

void VDLNonTracking::StartSDK(bool) {
    started = true;
    NewSession();
    // ForgetMe stores the first key before it sends, so a request that failed or was cut off by
    // the end of the game is picked up here at each start until the second key exists.
    if (engine::Prefs::HasKey("VDLSDK_FORGET_ME") && !engine::Prefs::HasKey("VDLSK_FORGOTTEN")) ForgetMe();
}

EventAction VDLNonTracking::RecordEvent(GameEventBase& gameEvent) { return EventAction::CreateEmpty(gameEvent); }

EventAction VDLNonTracking::RecordEvent(std::string_view eventName) {
    return EventAction::CreateEmpty(GameEventVDL(std::string(eventName)));
}

// The parameters are dropped, since the empty action carries no data.
EventAction VDLNonTracking::RecordEvent(std::string_view eventName, const Map&) { return RecordEvent(eventName); }

void VDLNonTracking::RequestEngagement(std::shared_ptr<Engagement>, MapCallback callback) {
    // The callback runs before this method returns and gets a new empty map, never null.
    if (callback) callback(NewMap());
}

void VDLNonTracking::RequestEngagement(std::shared_ptr<Engagement> engagement, EngagementCallback onCompleted,
                                       ErrorCallback) {
    // The engagement is filled in as if a server had answered with an empty JSON object, and an
    // old error is removed. It must not be null, as it is written to before the callback is looked
    // at.
    engagement->StatusCode = 200;
    engagement->Raw("{}");
    engagement->Error.reset();
    if (onCompleted) onCompleted(*engagement);
}

void VDLNonTracking::RequestSessionConfiguration() { vdl.NotifyOnSessionConfigured(false); }

void VDLNonTracking::DownloadImageAssets() { vdl.NotifyOnImageCachePopulated(); }

void VDLNonTracking::ForgetMe() {
    const std::string user = vdl.UserID().value_or("");
    if (engine::Prefs::HasKey("VDLSK_FORGOTTEN")) {
        Logger::LogDebug("Already forgotten user " + user);
        return;
    }
    Logger::LogDebug("Forgetting user " + user);
    // Stored ahead of the early returns below, so that the wish survives even when nothing can be
    // sent now.
    engine::Prefs::SetInt("VDLSDK_FORGET_ME", 1);
    // A request is already under way; a second one would only repeat it.
    if (uploading) return;
    // Never started: there is no address to send to, and the start that gives one sends it.
    if (vdl.CollectURL().empty()) return;
    const std::string advertisingId = engine::Prefs::GetString("VDLSDK_ADVERTISING_ID");
    std::string body;
    try {
        auto event = NewMap();
        event->Set("eventName", Value("vdlForgetMe"));
        const auto timestamp = GetCurrentTimestamp();
        // A missing timestamp, session or user still gets its key, with a default Value. The
        // advertising id further down is left out instead when it is empty.
        event->Set("eventTimestamp", timestamp ? Value(*timestamp) : Value());
        event->Set("eventUUID", Value(base::NewGuid().value_or("")));
        event->Set("sessionID", vdl.SessionID ? Value(*vdl.SessionID) : Value());
        const auto userId = vdl.UserID();
        event->Set("userID", userId ? Value(*userId) : Value());
        auto params = NewMap();
        params->Set("platform", Value(vdl.Platform));
        params->Set("sdkVersion", Value(Settings::SDK_VERSION));
        if (!advertisingId.empty()) params->Set("vdlAdvertisingId", Value(advertisingId));
        event->Set("eventParams", Value(params));
        // Serialised once: the hash in the address is computed over this very string, which is
        // also the body sent, so it must not change in between.
        body = ToJson(*event);
    } catch (const std::exception& error) {
        Logger::LogWarning(std::string("Unable to generate JSON for 'vdlForgetMe' event. ") + error.what());
        return;
    }
    // "/bulk" taken out of the collect patterns: the unhashed one holds none, so the single event
    // goes to the bulk address.
    const std::string url =
        vdl.HashSecret.empty()
            ? VDL::FormatURI(base::Replace(Settings::COLLECT_URL_PATTERN, "/bulk", ""), vdl.CollectURL(),
                             vdl.EnvironmentKey, std::nullopt)
            : VDL::FormatURI(base::Replace(Settings::COLLECT_HASH_URL_PATTERN, "/bulk", ""), vdl.CollectURL(),
                             vdl.EnvironmentKey, VDL::GenerateHash(body, vdl.HashSecret));
    HttpRequest request(url);
    request.HTTPMethod(HttpRequest::HTTPMethodType::POST);
    request.HTTPBody(body);
    request.setHeader("Content-Type", "application/json");
    // The routine shares ownership of this object, which therefore has to be held by a shared_ptr
    // already.
    StartRoutine(Send(std::static_pointer_cast<VDLNonTracking>(shared_from_this()), std::move(request)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine VDLNonTracking::Send(std::shared_ptr<VDLNonTracking> self, HttpRequest request) {
    self->uploading = true;
    const Settings& settings = self->vdl.GetSettings();
    auto send = Network::SendWithRetries(std::move(request), settings.HttpRequestMaxRetries,
                                         settings.HttpRequestRetryDelaySeconds,
                                         [self](std::int32_t status, const std::string&,
                                                const std::optional<std::string>&) {
                                             // Statuses 1 to 399 count as accepted. With 0 or 404
                                             // the key stays unset, and the next start tries
                                             // again.
                                             if (status <= 0 || status >= 400) return;
                                             Logger::LogDebug("Forgot user " + self->vdl.UserID().value_or(""));
                                             engine::Prefs::SetInt("VDLSK_FORGOTTEN", 1);
                                         });
    co_await send;
    // Cleared after success and failure alike, so that a later ForgetMe can send again; after a
    // success the stored key stops it first.
    self->uploading = false;
}

// Only stores a mark and sends nothing. A user already forgotten needs no such mark, so that key
// is checked first.
void VDLNonTracking::StopTrackingMe() {
    const std::string user = vdl.UserID().value_or("");
    if (engine::Prefs::HasKey("VDLSK_FORGOTTEN")) {
        Logger::LogDebug("Already forgotten user " + user);
        return;
    }
    if (engine::Prefs::HasKey("VDLSKD_STOP_TRACKING_ME")) {
        Logger::LogDebug("Already stopped tracking user " + user);
        return;
    }
    Logger::LogDebug(" Stopped Tracking " + user);
    engine::Prefs::SetInt("VDLSKD_STOP_TRACKING_ME", 1);
}

}  // namespace VexmoorDL
