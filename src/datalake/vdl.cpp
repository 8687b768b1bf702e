/*
 * Finds or makes the one facade component, chooses the implementation behind it and forwards calls
 * to that. OnCreated picks the implementation from the stored opt-out keys and has to run before
 * anything is forwarded. StartSDK then settles the player's id, the keys and the addresses, may
 * swap in the tracking implementation for a new player, and starts it; ForgetMe and StopTrackingMe
 * swap the other way. The instance pointer, the Tervane pointer and the timestamp function live in
 * the application's ClientState, while identities and session times live in the preferences and so
 * last between runs.
 */
#include "datalake/vdl.h"

#include <stdexcept>

#include "base/hash.h"
#include "datalake/orientation_change.h"
#include "base/text.h"
#include "base/xml.h"
#include "datalake/client_info.h"
#include "datalake/engage.h"
#include "datalake/event_trigger.h"
#include "datalake/vdl_impl.h"
#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "platform/tervane.h"

namespace VexmoorDL {
namespace {

// State reached through the current application. The quitting flag is set when a facade is
// destroyed and nothing here resets it. The timestamp function starts as the default, so events
// can be stamped before anyone sets one.
struct ClientState {
    VDL* instance = nullptr;
    bool applicationIsQuitting = false;
    platform::ITervaneSdk* tervane = nullptr;
    VDLBase::TimestampFunction timestamp = VDLBase::DefaultTimestampFunc;
    std::recursive_mutex singletonLock;
};

ClientState& State() { return engine::Application::Current().State<ClientState>(); }

// One key is enough to choose the non-tracking implementation. The three prefixes are spelled
// differently, and the same spellings are used where the keys are deleted; a key renamed here
// would no longer match an opt-out already stored on a device.
bool AnyForgetKey() {
    return engine::Prefs::HasKey("VDLSDK_FORGET_ME") || engine::Prefs::HasKey("VDLSK_FORGOTTEN") ||
           engine::Prefs::HasKey("VDLSKD_STOP_TRACKING_ME");
}

VDL* FindInScenes() {
    auto& world = engine::World::Current();
    std::vector<VDL*> found;
    std::vector<engine::Scene*> scenes = world.LoadedScenes();
    // The persistent scene is searched as well as the loaded ones. It comes last, so with several
    // facades one in a loaded scene is taken first.
    scenes.push_back(&world.PersistentScene());
    for (auto* scene : scenes) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren(found, true);
    }
    if (found.size() > 1)
        Logger::LogWarning("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopening the scene might fix it.");
    return found.empty() ? nullptr : found.front();
}

}  // namespace

// ---- VDLBase ------------------------------------------------------------------------------------

VDLBase::VDLBase(VDL& facade) : vdl(facade) {}

void VDLBase::NewSession() { vdl.NewSession(); }

engine::RoutineHandle VDLBase::StartRoutine(engine::Routine routine) { return vdl.StartRoutine(std::move(routine)); }

base::DateTime VDLBase::UtcNow() {
    return base::DateTime::FromUnixMilliseconds(engine::Time::UtcNowMillis());
}

std::optional<base::DateTime> VDLBase::DefaultTimestampFunc() { return UtcNow(); }

// An empty function and a function that returns no time both give nullopt.
std::optional<std::string> VDLBase::GetCurrentTimestamp() {
    const auto& function = State().timestamp;
    const auto now = function ? function() : std::nullopt;
    if (!now) return std::nullopt;
    return now->FormatTimestamp();
}

// With true the function yields no time, so GetCurrentTimestamp returns nullopt. Either value
// replaces a function given to SetTimestampFunc; false goes back to the engine's UTC clock.
void VDLBase::UseCollectTimestamp(bool useCollect) {
    State().timestamp = useCollect ? TimestampFunction([] { return std::optional<base::DateTime>(); })
                                   : TimestampFunction(DefaultTimestampFunc);
}

void VDLBase::SetTimestampFunc(TimestampFunction function) { State().timestamp = std::move(function); }

// ---- the facade ---------------------------------------------------------------------------------

VDL::VDL() = default;
VDL::~VDL() = default;

void VDL::Describe(engine::TypeBuilder<VDL>&) {}

void RegisterDataLakeTypes(engine::TypeRegistry& types) {
    types.Register<VDL>();
    types.Register<OrientationChange>();
}

VDL* VDL::Existing() {
    // State() goes through the current application, so this has to be asked first.
    if (!engine::Application::Exists()) return nullptr;
    return State().instance;
}

void VDL::SetTervane(platform::ITervaneSdk* tervane) { State().tervane = tervane; }
platform::ITervaneSdk* VDL::Tervane() { return State().tervane; }

// Tries the known instance, then one already placed in a scene, and creates an object only when
// both fail. The quitting check comes first, so that code running during shutdown does not bring
// the facade back; callers must expect null then.
VDL* VDL::Instance() {
    auto& state = State();
    if (state.applicationIsQuitting) {
        Logger::LogWarning("[Singleton] Instance 'VexmoorDL.VDL' already destroyed on application quit. Won't create "
                           "again - returning null.");
        return nullptr;
    }
    const std::lock_guard lock(state.singletonLock);
    if (state.instance == nullptr) state.instance = FindInScenes();
    if (state.instance == nullptr) {
        auto* object = engine::Object::Create("VexmoorDL.VDL");
        engine::Object::KeepAcrossSceneLoads(object);
        state.instance = object->AddComponent<VDL>();
    }
    return state.instance;
}

void VDL::OnCreated() {
    // Recorded here as well as in Instance, so that a facade loaded with a scene is known to
    // Existing without a call to Instance.
    State().instance = this;
    const std::lock_guard guard(lock);
    if (AnyForgetKey()) {
        delegated = std::make_shared<VDLNonTracking>(*this);
    } else {
        delegated = std::make_shared<VDLImpl>(*this);
    }
}

void VDL::StartSDK(const ConfigurationVDL& configuration) { StartSDK(configuration, ""); }

// Decides whether this is a new player before the new id is stored. With "A" stored, an empty id
// or "A" continues as the existing player, and "B" is a new one. With nothing stored the player
// counts as new, and an empty id is replaced by Tervane's when there is one.
void VDL::StartSDK(const ConfigurationVDL& configuration, const std::string& givenUserId) {
    const std::lock_guard guard(lock);
    std::string userId = givenUserId;
    bool newPlayer = false;
    const auto stored = UserID();
    if (!stored) {
        if (userId.empty() && State().tervane) userId = State().tervane->CurrentUserId();
        newPlayer = true;
    } else {
        newPlayer = !userId.empty() && userId != *stored;
    }
    // Has to follow the comparison with the stored id. An empty id changes nothing, which is how
    // the stored player is kept.
    UserID(userId);
    Logger::LogInfo(std::string(newPlayer ? "Starting VDL SDK with new user " : "Starting VDL SDK with existing user ") +
                    UserID().value_or(""));
    EnvironmentKey = configuration.environmentKey != 0 ? configuration.environmentKeyLive : configuration.environmentKeyDev;
    collectURL = Utils::FixURL(configuration.collectUrl);
    engageURL = Utils::FixURL(configuration.engageUrl);
    // A platform name the game set before starting is kept. The hash secret is likewise kept when
    // the configuration has none.
    if (Platform.empty()) Platform = ClientInfo::Platform();
    if (!configuration.hashSecret.empty()) HashSecret = configuration.hashSecret;
    // The application's version replaces one the game has set, and becomes empty when the platform
    // offers no device. Without the flag, an empty configured version leaves the current one in
    // place.
    if (configuration.useApplicationVersion) {
        auto* device = engine::Application::Current().Platform().device;
        ClientVersion = device ? device->ApplicationVersion() : "";
    } else if (!configuration.clientVersion.empty()) {
        ClientVersion = configuration.clientVersion;
    }
    // Session times and the cross-game id belong to the previous player. NewSession writes the
    // first-session time only when its key is absent, so it must be removed for the new player to
    // get one.
    if (newPlayer) {
        engine::Prefs::DeleteKey("VDLSDK_FIRST_SESSION");
        engine::Prefs::DeleteKey("VDLSDK_LAST_SESSION");
        engine::Prefs::DeleteKey("VDLSDK_CROSS_GAME_USER_ID");
        // An opt-out belongs to the player who made it, so a new player is tracked again. The keys
        // must go along with the swap, or OnCreated would choose the non-tracking implementation
        // at the next launch. An existing player stays opted out.
        if (std::dynamic_pointer_cast<VDLNonTracking>(delegated)) {
            engine::Prefs::DeleteKey("VDLSDK_FORGET_ME");
            engine::Prefs::DeleteKey("VDLSK_FORGOTTEN");
            engine::Prefs::DeleteKey("VDLSKD_STOP_TRACKING_ME");
            delegated = std::make_shared<VDLImpl>(*this);
        }
    }
    // Comes last, so that the implementation starts with the id, keys and addresses above already
    // in place.
    delegated->StartSDK(newPlayer);
}

void VDL::StartSDK() { StartSDK(std::string()); }

// A missing file only logs a warning and starts with a default configuration. A file that does not
// parse, has another root element or has a non-numeric environmentKey throws before any state of
// the client is changed.
void VDL::StartSDK(const std::string& userID) {
    const auto text = engine::Assets::Current().ReadFile("datalake/vdl_configuration.xml");
    if (!text) {
        Logger::LogWarning("Failed to find VDL SDK configuration");
        StartSDK(ConfigurationVDL{}, userID);
        return;
    }
    std::string error;
    const auto root = base::ParseXml(*text, &error);
    if (!root || root->name != "configuration") throw std::runtime_error("vdl_configuration does not read: " + error);
    ConfigurationVDL configuration;
    // An absent element leaves the field's default. Trimming keeps line breaks and indentation
    // around the text from becoming part of a key or address.
    const auto text_ = [&](const char* name, std::string& field) {
        if (const auto* node = root->Child(name)) field = std::string(base::Trim(node->text));
    };
    text_("environmentKeyDev", configuration.environmentKeyDev);
    text_("environmentKeyLive", configuration.environmentKeyLive);
    text_("collectUrl", configuration.collectUrl);
    text_("engageUrl", configuration.engageUrl);
    text_("hashSecret", configuration.hashSecret);
    text_("clientVersion", configuration.clientVersion);
    if (const auto* node = root->Child("environmentKey")) {
        const auto key = base::ParseInt32(node->text);
        if (!key) throw std::runtime_error("vdl_configuration: environmentKey is not a number");
        configuration.environmentKey = *key;
    }
    // Any text but "true", in whatever case, turns the flag off: " TRUE " gives true, "1" gives
    // false. Without the element the default of true stays.
    if (const auto* node = root->Child("useApplicationVersion"))
        configuration.useApplicationVersion = base::EqualsIgnoreCaseAscii(base::Trim(node->text), "true");
    StartSDK(configuration, userID);
}

void VDL::StopSDK() {
    const std::lock_guard guard(lock);
    delegated->StopSDK();
}

// Like the other plain forwarders, this does not check for null and so needs OnCreated to have
// run.
bool VDL::HasStarted() const { return delegated->HasStarted(); }
bool VDL::IsUploading() const { return delegated->IsUploading(); }

EventAction VDL::RecordEvent(GameEventBase& gameEvent) { return delegated->RecordEvent(gameEvent); }
EventAction VDL::RecordEvent(std::string_view eventName) { return delegated->RecordEvent(eventName); }
EventAction VDL::RecordEvent(std::string_view eventName, const Map& parameters) {
    return delegated->RecordEvent(eventName, parameters);
}

void VDL::RequestEngagement(std::shared_ptr<Engagement> engagement, VDLBase::MapCallback callback) {
    delegated->RequestEngagement(std::move(engagement), std::move(callback));
}

void VDL::RequestEngagement(std::shared_ptr<Engagement> engagement, VDLBase::EngagementCallback onCompleted,
                            VDLBase::ErrorCallback onError) {
    delegated->RequestEngagement(std::move(engagement), std::move(onCompleted), std::move(onError));
}

void VDL::RecordPushNotification(const Map& payload) { delegated->RecordPushNotification(payload); }
void VDL::RequestSessionConfiguration() { delegated->RequestSessionConfiguration(); }
void VDL::Upload() { delegated->Upload(); }
void VDL::DownloadImageAssets() { delegated->DownloadImageAssets(); }

std::optional<std::string> VDL::UserID() const {
    const std::string stored = engine::Prefs::GetString("VDLSDK_USER_ID");
    if (stored.empty()) return std::nullopt;
    return stored;
}

// An empty value is ignored, so this cannot remove an id; ClearPersistentData does that. The
// preferences are saved at once rather than at the next pause.
void VDL::UserID(const std::string& value) {
    if (value.empty()) return;
    engine::Prefs::SetString("VDLSDK_USER_ID", value);
    engine::Prefs::Save();
}

std::optional<std::string> VDL::CrossGameUserID() const { return delegated->CrossGameUserID(); }
void VDL::CrossGameUserID(const std::string& value) { delegated->CrossGameUserID(value); }
std::string VDL::AndroidRegistrationID() const { return delegated->AndroidRegistrationID(); }
void VDL::AndroidRegistrationID(const std::string& value) { delegated->AndroidRegistrationID(value); }
std::string VDL::PushNotificationToken() const { return delegated->PushNotificationToken(); }
void VDL::PushNotificationToken(const std::string& value) { delegated->PushNotificationToken(value); }

void VDL::ForgetMe() {
    const std::lock_guard guard(lock);
    if (engine::Prefs::HasKey("VDLSDK_FORGET_ME")) return;
    // Has to be read before the swap, since the replacement begins unstarted. It is started with
    // false because the player is still the same one.
    const bool wasStarted = delegated->HasStarted();
    delegated->ForgetMe();
    // The last batch is on its way; what stays stored of the player would otherwise go out at the
    // start of a later player.
    delegated->ClearPersistentData();
    delegated = std::make_shared<VDLNonTracking>(*this);
    if (wasStarted) delegated->StartSDK(false);
    // The replacement is told too, after the outgoing implementation has had its own call and, if
    // the client was running, after the replacement's start.
    delegated->ForgetMe();
}

// The same swap as in ForgetMe, but what the outgoing implementation has stored is not cleared.
void VDL::StopTrackingMe() {
    const std::lock_guard guard(lock);
    if (engine::Prefs::HasKey("VDLSKD_STOP_TRACKING_ME")) return;
    const bool wasStarted = delegated->HasStarted();
    delegated->StopTrackingMe();
    delegated = std::make_shared<VDLNonTracking>(*this);
    if (wasStarted) delegated->StartSDK(false);
    delegated->StopTrackingMe();
}

// A running client only causes a warning; the clearing goes on. With the opt-out keys gone, a
// non-tracking implementation is replaced by a tracking one, which is not started here and needs
// another StartSDK. The facade's fields in memory, such as SessionID, keep their values.
void VDL::ClearPersistentData() {
    if (delegated->HasStarted()) Logger::LogWarning("SDK has not been stopped before clearing persistent data");
    for (const char* key : {"VDLSDK_USER_ID", "VDLSDK_FIRST_SESSION", "VDLSDK_LAST_SESSION", "VDLSDK_CROSS_GAME_USER_ID",
                            "VDLSDK_ADVERTISING_ID", "VDLSDK_FORGET_ME", "VDLSK_FORGOTTEN", "VDLSKD_STOP_TRACKING_ME",
                            "VDLSDK_ACTIONS_SALT"})
        engine::Prefs::DeleteKey(key);
    delegated->ClearPersistentData();
    const std::lock_guard guard(lock);
    if (std::dynamic_pointer_cast<VDLNonTracking>(delegated)) delegated = std::make_shared<VDLImpl>(*this);
}

void VDL::NewSession() {
    auto* tervane = State().tervane;
    const std::string session = tervane ? tervane->CurrentSessionId() : GenerateSessionID();
    Logger::LogInfo("Starting new session " + session);
    // Set before the configuration request, so that the request is made under the new session id.
    SessionID = session;
    delegated->RequestSessionConfiguration();
    const std::string now = VDLBase::UtcNow().FormatTimestamp();
    // The first time is written once, the last at each session: sessions at 10:00 and 12:00 leave
    // 10:00 as first and 12:00 as last. Both are set before listeners are told.
    if (!engine::Prefs::HasKey("VDLSDK_FIRST_SESSION")) engine::Prefs::SetString("VDLSDK_FIRST_SESSION", now);
    engine::Prefs::SetString("VDLSDK_LAST_SESSION", now);
    OnNewSession.Raise();
}

void VDL::NotifyOnSessionConfigured(bool cached) { OnSessionConfigured.Raise(cached); }
void VDL::NotifyOnSessionConfigurationFailed() { OnSessionConfigurationFailed.Raise(); }
void VDL::NotifyOnImageCachePopulated() { OnImageCachePopulated.Raise(); }
void VDL::NotifyOnImageCachingFailed(const std::string& cause) { OnImageCachingFailed.Raise(cause); }

// Placeholders are filled one after another, and one missing from the pattern is simply skipped.
// Host H, key K and hash AB turn "{host}/{env_key}/hash/{hash}" into "H/K/hash/AB".
std::string VDL::FormatURI(std::string_view pattern, std::string_view host, std::string_view environmentKey,
                           const std::optional<std::string>& hash) {
    std::string uri = base::Replace(pattern, "{host}", host);
    uri = base::Replace(uri, "{env_key}", environmentKey);
    return base::Replace(uri, "{hash}", hash.value_or(""));
}

// The secret follows the data without a separator: "ab" with secret "c" hashes the bytes "abc".
// The 16 digest bytes become 32 upper-case hex digits.
std::string VDL::GenerateHash(std::string_view data, std::string_view secret) {
    std::string bytes(data);
    bytes += secret;
    return base::HexUpper(base::Md5(bytes));
}

// The hashed form needs both a body and a secret. The hash covers the body's exact bytes, so the
// text passed here must be the text that is sent.
std::string VDL::ResolveEngageURL(const std::optional<std::string>& body) const {
    if (body && !HashSecret.empty())
        return FormatURI(Settings::ENGAGE_HASH_URL_PATTERN, engageURL, EnvironmentKey, GenerateHash(*body, HashSecret));
    return FormatURI(Settings::ENGAGE_URL_PATTERN, engageURL, EnvironmentKey, std::nullopt);
}

// Empty when no GUID could be made.
std::string VDL::GenerateSessionID() { return base::NewGuid().value_or(""); }
std::string VDL::GenerateUserID() { return base::NewGuid().value_or(""); }

void VDL::OnLateFrame() {
    if (delegated) delegated->FlushPending();
}

void VDL::OnPauseChanged(bool paused) {
    // A paused mobile application can be ended without further notice, so preferences are written
    // now.
    if (paused) engine::Prefs::Save();
    delegated->OnPauseChanged(paused);
}

void VDL::OnDestroyed() {
    engine::Prefs::Save();
    // Called while the instance pointer is still set, so the implementation can still reach the
    // facade through Existing as it closes down.
    if (delegated) delegated->OnDestroyed();
    auto& state = State();
    // Another facade's registration must survive the destruction of a duplicate.
    if (state.instance == this) state.instance = nullptr;
    state.applicationIsQuitting = true;
}

}  // namespace VexmoorDL
