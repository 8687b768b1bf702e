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
    if (!application.Platform().inEditor || inEditor) application.SetTargetFrameRate(targetFrameRate);
}
namespace {

platform::IDevice* Device() {
    return engine::Application::Current().Platform().device;
}

struct FacebookState {
    bool initializingStarted = false;
    // Guards the event, which handlers on other threads join and leave; a handler may do so too.
    std::recursive_mutex mutex;
    base::Event<> initialized;
};

FacebookState& Facebook() {
    return engine::Application::Current().State<FacebookState>();
}

}  // namespace

std::optional<std::string> AndroidUtils::GetArchitecture() {
    platform::IDevice* device = Device();
    return device ? device->AndroidProcessorArchitecture() : std::nullopt;
}

bool AndroidUtils::IsArch64() {
    const auto architecture = GetArchitecture();
    return architecture && architecture->find("64") != std::string::npos;
}

GooglePlayServicesState::PlayServicesState GooglePlayServicesState::GetPlayServicesState() {
    platform::IDevice* device = Device();
    const auto code = device ? device->GooglePlayServicesResult() : std::nullopt;
    if (!code) return PlayServicesState::Null;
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
    return state.initialized.Subscribe(owner, std::move(handler));
}

void FacebookUtils::UnsubscribeFacebookInitialized(base::Event<>::Key key) {
    FacebookState& state = Facebook();
    const std::lock_guard lock(state.mutex);
    state.initialized.Unsubscribe(key);
}

void FacebookUtils::OnFacebookInitialized() {
    FacebookState& state = Facebook();
    const std::lock_guard lock(state.mutex);
    if (state.initialized.HasListeners()) state.initialized.Raise();
}

}  // namespace Vexmoor::Utils
