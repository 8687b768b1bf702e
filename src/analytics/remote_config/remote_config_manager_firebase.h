#pragma once

#include "engine/core/object.h"
#include "framework/contracts/remote_config_manager.h"
#include "platform/remote_config.h"

namespace Vexmoor::FirebaseSDK {

/// The remote-configuration SDK the game talks to: the device's on a phone, a stand-in on the
/// desktop; none when the device has no such service. Not owned here.
struct RemoteConfigBackend {
    platform::IRemoteConfigSdk* sdk = nullptr;
    static RemoteConfigBackend& Current();
};

/// Checks once that the SDK can run; everything that uses it waits for `Available`. The check
/// begins as soon as the object is enabled, so that a provider loading in the same frame finds the
/// answer already there and does not wait for its first retry.
class FirebaseDependencies : public engine::Component {
public:
    enum class DependencyStatus : std::uint8_t { Available = 0, UnavailableUpdating };
    static DependencyStatus Status();
    static void SetStatus(DependencyStatus status);
    void OnEnabled() override;
    static void Describe(engine::TypeBuilder<FirebaseDependencies>& b);

private:
    bool checkStarted = false;
};

/// The remote-configuration provider: fetches and activates the remote values at start-up and
/// answers them by variable name. It reports loaded only when both succeed.
class RemoteConfigManagerFirebase : public Service, public IRemoteConfigManager {
public:
    bool UpdateOnPause = false;

    void Load() override;
    bool IsLoaded() const override { return Service::IsLoaded(); }
    std::string GetValue(const std::string& key) override;
    void UpdateRemoteConfig() override;
    void OnFrame() override;
    void OnPauseChanged(bool paused) override;

    static void Describe(engine::TypeBuilder<RemoteConfigManagerFirebase>& b);

private:
    void LoadRemoteConfig();
    void RecordError(const char* message);

    bool loadError = false;
    bool loadStarted = false;
    int tryLoadCounter = 0;
};

}  // namespace Vexmoor::FirebaseSDK
