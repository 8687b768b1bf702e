/*
 * Connects the game's remote-configuration contract to the platform SDK. FirebaseDependencies asks
 * the SDK once whether it can run and keeps the answer in application state; loading, updating and
 * reading values all look at that answer first. Loading retries while the SDK is not available,
 * then chains Fetch and Activate, and only a successful Activate marks the service loaded. An
 * error on that path sets loadError, which turns later updates off.
 */
#include "analytics/remote_config/remote_config_manager_firebase.h"

#include "base/log.h"
#include "engine/core/application.h"

namespace Vexmoor::FirebaseSDK {
namespace {

// Starts as UnavailableUpdating, so a check not yet answered reads the same as a failed one.
struct DependencyState {
    FirebaseDependencies::DependencyStatus status = FirebaseDependencies::DependencyStatus::UnavailableUpdating;
};

platform::IRemoteConfigSdk* Sdk() { return RemoteConfigBackend::Current().sdk; }

}  // namespace

RemoteConfigBackend& RemoteConfigBackend::Current() { return engine::Application::Current().State<RemoteConfigBackend>(); }

FirebaseDependencies::DependencyStatus FirebaseDependencies::Status() {
    return engine::Application::Current().State<DependencyState>().status;
}

void FirebaseDependencies::SetStatus(DependencyStatus status) {
    engine::Application::Current().State<DependencyState>().status = status;
}

void FirebaseDependencies::Describe(engine::TypeBuilder<FirebaseDependencies>& b) { b.Info(); }

void FirebaseDependencies::OnEnabled() {
    // Enabling the object again does not repeat the check.
    if (checkStarted) return;
    checkStarted = true;
    platform::IRemoteConfigSdk* sdk = Sdk();
    if (sdk == nullptr) return;  // no SDK on this device: it never becomes available
    // The callback captures nothing and writes application state, so it does not need this
    // component to exist when the answer comes.
    sdk->CheckDependencies([](bool available) {
        SetStatus(available ? DependencyStatus::Available : DependencyStatus::UnavailableUpdating);
    });
}

void RemoteConfigManagerFirebase::Describe(engine::TypeBuilder<RemoteConfigManagerFirebase>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<IRemoteConfigManager>());
    b.Field("UpdateOnPause", &RemoteConfigManagerFirebase::UpdateOnPause);
}

void RemoteConfigManagerFirebase::Load() {
    base::Log::Info("FirebaseRemoteConfigManager Load");
    LoadRemoteConfig();
}

// With the SDK unavailable throughout, a fresh object makes six attempts, one second apart: the
// first five raise tryLoadCounter from 0 to 5, and the sixth finds 5 > 4, logs the error and
// stops.
void RemoteConfigManagerFirebase::LoadRemoteConfig() {
    // Set before any check, so OnFrame does not start a second load while retries are pending.
    loadStarted = true;
    platform::IRemoteConfigSdk* sdk = Sdk();
    if (sdk == nullptr || FirebaseDependencies::Status() != FirebaseDependencies::DependencyStatus::Available) {
        if (tryLoadCounter > 4) {
            base::Log::Error("FirebaseRemoteConfigManager failed to load. Play services is not available");
            return;
        }
        ++tryLoadCounter;
        Invoke(1.0, [this] { LoadRemoteConfig(); });
        return;
    }
    // The callbacks hold a Ref and not this, because the manager may be gone before the SDK
    // answers; each callback tests it again.
    const engine::Ref<RemoteConfigManagerFirebase> self(this);
    sdk->Fetch(0, [self](platform::TaskResult fetched) {
        RemoteConfigManagerFirebase* manager = self.Get();
        if (manager == nullptr) return;
        if (fetched == platform::TaskResult::Cancelled) return manager->RecordError("FirebaseRemoteConfigManager: Fetch canceled.");
        if (fetched == platform::TaskResult::Failed) {
            return manager->RecordError("FirebaseRemoteConfigManager: Fetch encountered an error.");
        }
        platform::IRemoteConfigSdk* current = Sdk();
        if (current == nullptr) return;
        // Fetched values take effect only once activated, so the service reports loaded from this
        // inner callback and not after the fetch.
        current->Activate([self](platform::TaskResult activated) {
            RemoteConfigManagerFirebase* m = self.Get();
            if (m == nullptr) return;
            if (activated == platform::TaskResult::Cancelled) return m->RecordError("FirebaseRemoteConfigManager: Activate canceled.");
            if (activated == platform::TaskResult::Failed) {
                return m->RecordError("FirebaseRemoteConfigManager: Activate encountered an error.");
            }
            m->ServiceLoadingComplete();
            base::Log::Info("FirebaseRemoteConfigManager LoadComplete");
        });
    });
}

void RemoteConfigManagerFirebase::RecordError(const char* message) {
    // Read by UpdateRemoteConfig, which does nothing once this is set.
    loadError = true;
    base::Log::Info("{}", message);
}

// Gives an empty text when the SDK is missing, not available or throws; RemoteJsonObject and
// RemoteFieldByName take that as no value and leave the target alone.
std::string RemoteConfigManagerFirebase::GetValue(const std::string& key) {
    platform::IRemoteConfigSdk* sdk = Sdk();
    if (sdk == nullptr || FirebaseDependencies::Status() != FirebaseDependencies::DependencyStatus::Available) return {};
    try {
        return sdk->GetString(key);
    } catch (const std::exception&) {
        return {};
    }
}

void RemoteConfigManagerFirebase::UpdateRemoteConfig() {
    platform::IRemoteConfigSdk* sdk = Sdk();
    if (loadError || sdk == nullptr || FirebaseDependencies::Status() != FirebaseDependencies::DependencyStatus::Available) {
        return;
    }
    // Unlike the load, a failure here is dropped: nothing is logged and loadError keeps its value.
    sdk->Fetch(std::nullopt, [](platform::TaskResult fetched) {
        if (fetched != platform::TaskResult::Succeeded) return;
        if (platform::IRemoteConfigSdk* current = Sdk()) current->Activate([](platform::TaskResult) {});
    });
}

void RemoteConfigManagerFirebase::OnFrame() {
    // On Android the fetch may begin before the loader asks for it; the loader's call fetches again.
    if (loadStarted || FirebaseDependencies::Status() != FirebaseDependencies::DependencyStatus::Available) return;
    platform::IDevice* device = engine::Application::Current().Platform().device;
    // LoadRemoteConfig sets loadStarted, which ends this per-frame test.
    if (device != nullptr && device->PlatformName() == "Android") LoadRemoteConfig();
}

void RemoteConfigManagerFirebase::OnPauseChanged(bool paused) {
    // Acts on the return from a pause, not on its start.
    if (!paused && UpdateOnPause) UpdateRemoteConfig();
}

}  // namespace Vexmoor::FirebaseSDK
