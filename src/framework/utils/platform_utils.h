#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "platform/android_bridge.h"

namespace Vexmoor::Utils {

/// Sets the application's frame rate at its first frame; in the authoring tool only with `inEditor`.
class TargetFrameRate : public engine::Component {
public:
    std::int32_t targetFrameRate = 60;
    bool inEditor = false;

    void OnFirstFrame() override;

    static void Describe(engine::TypeBuilder<TargetFrameRate>& b);
};

/// Sharing on the Windows store's platform, which this game does not run on.
class UWPUtils {
public:
    static void Share(const std::string&, const std::string&, const std::string&, const std::string&) {}
};

/// The processor the Android device runs.
class AndroidUtils {
public:
    /// Through the bridge to the Android platform; none off Android.
    static std::optional<std::string> GetArchitecture();
    static bool IsArch64();
    /// A method of the running activity, with its answer; none off Android or when the call fails.
    static std::optional<platform::AndroidValue> CallOnCurrentActivity(const std::string& method,
                                                                       const std::vector<platform::AndroidValue>& arguments);
};

/// Whether Google Play services can serve the game.
class GooglePlayServicesState {
public:
    enum class PlayServicesState {
        Available = 0,
        Service_missing = 1,
        UpdateRequired = 2,
        ServiceDisabled = 3,
        Updating = 4,
        Invalid = 5,
        Null = 6,
    };

    /// Null off Android and for codes it doesn't know.
    static PlayServicesState GetPlayServicesState();
    static bool IsAvaliable() { return GetPlayServicesState() == PlayServicesState::Available; }

private:
    static std::optional<std::int64_t> PlayServicesResultCode();
};

/// What the start-up of the social SDK has reached. Stored in the running application.
class FacebookUtils {
public:
    static bool IsFacebookInitializingStarted();
    static void SetFacebookInitializingStarted(bool value);
    /// Safe from any thread; the SDK's completion may come from its own.
    static base::Event<>::Key SubscribeFacebookInitialized(const base::Lifetime& owner,
                                                           std::function<void()> handler);
    static void UnsubscribeFacebookInitialized(base::Event<>::Key key);
    /// The SDK's completion callback; raises the event on the main thread's caller.
    static void OnFacebookInitialized();
};

}  // namespace Vexmoor::Utils

/// Operations on callbacks.
class DelegateExtensions {
public:
    /// True when the callback holds an unnamed function written in place (a lambda): the nearest
    /// this language comes to a method without a name of its own. Plain functions and named
    /// function objects are not anonymous; an empty callback is neither.
    template <typename Signature>
    static bool IsAnonymous(const std::function<Signature>& callback) {
        return callback && IsLambdaType(callback.target_type());
    }

    /// Leaves the event without subscribers.
    template <typename... Args>
    static void RemoveAll(base::Event<Args...>& callback) {
        callback.Clear();
    }

private:
    static bool IsLambdaType(const std::type_info& type);
};
