/*
 * Connects the game to the device it runs on: the frame rate, calls into Android, the state of
 * Google Play services, the start-up of the Facebook SDK, and a test for lambda types. The Android
 * methods share one pattern: take the bridge from the running application, give no answer when
 * there is none, make the call, and accept the answer only when it has the expected type. Objects
 * received from the bridge sit in a scope guard, so early returns release them too. The Facebook
 * state lives in the application, and its event is used only under a lock.
 */
#include "framework/utils/platform_utils.h"

#include <mutex>

#include "engine/core/application.h"

namespace Vexmoor::Utils {

void TargetFrameRate::Describe(engine::TypeBuilder<TargetFrameRate>& b) {
    b.Field("targetFrameRate", &TargetFrameRate::targetFrameRate);
    b.Field("inEditor", &TargetFrameRate::inEditor);
}

void TargetFrameRate::OnFirstFrame() {
    engine::Application& application = engine::Application::Current();
    // Outside the authoring tool the rate is set whatever inEditor says.
    if (!application.Platform().inEditor || inEditor) application.SetTargetFrameRate(targetFrameRate);
}
namespace {

// Null when the platform has no Android bridge, so callers check it before use.
platform::IAndroidBridge* Bridge() {
    return engine::Application::Current().Platform().android;
}

// Our engine's Android activity class, which keeps the running activity in a static field.
constexpr const char* playerActivityClass = "org.glyphweave.engine.PlayerActivity";

/// Gives an object handed out by the bridge back when it goes out of scope, failure or not.
class HeldObject {
public:
    // Takes the handle only when the value is there and is an object; text, a number or no answer
    // leaves it at 0, which Get reports as none and the destructor doesn't release.
    HeldObject(platform::IAndroidBridge& bridge, const std::optional<platform::AndroidValue>& value)
        : bridge(bridge) {
        const auto* held = value ? std::get_if<platform::AndroidObject>(&*value) : nullptr;
        if (held != nullptr) object = *held;
    }
    ~HeldObject() {
        if (object != 0) bridge.Release(object);
    }
    // A copy would release the same handle a second time.
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;
    std::optional<platform::AndroidObject> Get() const { return object != 0 ? std::optional(object) : std::nullopt; }

private:
    platform::IAndroidBridge& bridge;
    platform::AndroidObject object = 0;
};

struct FacebookState {
    bool initializingStarted = false;
    // Guards the event, which handlers on other threads join and leave; a handler may do so too.
    std::recursive_mutex mutex;
    base::Event<> FacebookInitializedEvent;
};

FacebookState& Facebook() {
    return engine::Application::Current().State<FacebookState>();
}

}  // namespace

std::optional<std::string> AndroidUtils::GetArchitecture() {
    platform::IAndroidBridge* bridge = Bridge();
    if (bridge == nullptr) return std::nullopt;
    const auto answer = bridge->CallStatic("java.lang.System", "getProperty", {std::string("os.arch")});
    const auto* text = answer ? std::get_if<std::string>(&*answer) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

bool AndroidUtils::IsArch64() {
    const auto architecture = GetArchitecture();
    // "aarch64" and "x86_64" contain 64, "armv7l" doesn't; an unknown architecture counts as not
    // 64-bit.
    return architecture && architecture->find("64") != std::string::npos;
}

std::optional<platform::AndroidValue> AndroidUtils::CallOnCurrentActivity(
    const std::string& method, const std::vector<platform::AndroidValue>& arguments) {
    platform::IAndroidBridge* bridge = Bridge();
    if (bridge == nullptr) return std::nullopt;
    const HeldObject activity(*bridge, bridge->GetStatic(playerActivityClass, "currentActivity"));
    if (!activity.Get()) return std::nullopt;
    // The answer is built before activity goes out of scope, so the object is still held during
    // the call.
    return bridge->Call(*activity.Get(), method, arguments);
}

std::optional<std::int64_t> GooglePlayServicesState::PlayServicesResultCode() {
    platform::IAndroidBridge* bridge = Bridge();
    if (bridge == nullptr) return std::nullopt;
    const HeldObject availability(
        *bridge, bridge->CallStatic("com.google.android.gms.common.GoogleApiAvailability", "getInstance", {}));
    const HeldObject activity(*bridge, bridge->GetStatic(playerActivityClass, "currentActivity"));
    // Both objects are needed; when just one arrived, its guard still releases it on this return.
    if (!availability.Get() || !activity.Get()) return std::nullopt;
    const auto answer = bridge->Call(*availability.Get(), "isGooglePlayServicesAvailable", {*activity.Get()});
    const auto* code = answer ? std::get_if<std::int64_t>(&*answer) : nullptr;
    return code ? std::optional(*code) : std::nullopt;
}

GooglePlayServicesState::PlayServicesState GooglePlayServicesState::GetPlayServicesState() {
    const auto code = PlayServicesResultCode();
    if (!code) return PlayServicesState::Null;
    // Google's codes aren't the values of the enum, so a cast would be wrong: 18 becomes Updating,
    // whose value is 4, while code 4 itself falls to Null.
    switch (*code) {
        case 0:
            return PlayServicesState::Available;
        case 1:
            return PlayServicesState::Service_missing;
        case 2:
            return PlayServicesState::UpdateRequired;
        case 3:
            return PlayServicesState::ServiceDisabled;
        case 18:
            return PlayServicesState::Updating;
        case 9:
            return PlayServicesState::Invalid;
        default:
            return PlayServicesState::Null;
    }
}

bool FacebookUtils::IsFacebookInitializingStarted() {
    return Facebook().initializingStarted;
}
void FacebookUtils::SetFacebookInitializingStarted(bool value) {
    Facebook().initializingStarted = value;
}

base::Event<>::Key FacebookUtils::SubscribeFacebookInitialized(const base::Lifetime& owner,
                                                               std::function<void()> handler) {
    FacebookState& state = Facebook();
    const std::lock_guard lock(state.mutex);
    return state.FacebookInitializedEvent.Subscribe(owner, std::move(handler));
}

void FacebookUtils::UnsubscribeFacebookInitialized(base::Event<>::Key key) {
    FacebookState& state = Facebook();
    const std::lock_guard lock(state.mutex);
    state.FacebookInitializedEvent.Unsubscribe(key);
}

void FacebookUtils::OnFacebookInitialized() {
    FacebookState& state = Facebook();
    // The lock stays held for the whole of Raise, so another thread that subscribes or
    // unsubscribes meanwhile waits until it has returned.
    const std::lock_guard lock(state.mutex);
    if (state.FacebookInitializedEvent.HasListeners()) state.FacebookInitializedEvent.Raise();
}

}  // namespace Vexmoor::Utils

bool DelegateExtensions::IsLambdaType(const std::type_info& type) {
    // The compiler names a closure type after the function it was written in, "{lambda(...)#n}".
    return engine::DotNameOf(type).find("{lambda(") != std::string::npos;
}
