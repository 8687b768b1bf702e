/*
 * Asks the platform's device for reachability on each check, and can hold back this service's
 * completion until a connection appears.
 */
#include "framework/network/network_manager.h"

#include "base/log.h"
#include "engine/core/application.h"

namespace Vexmoor {

void NetworkManager::Describe(engine::TypeBuilder<NetworkManager>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<INetworkManager>());
    b.Field("_blockLoadingWithoutInternet", &NetworkManager::_blockLoadingWithoutInternet);
    b.Field("NoNetworkOnCheck", &NetworkManager::NoNetworkOnCheck);
}

// Without a device the answer is false, so a blocking load goes on waiting.
bool NetworkManager::Reachable() {
    auto* device = engine::Application::Current().Platform().device;
    return device != nullptr && device->IsInternetReachable();
}

bool NetworkManager::CheckNetworkConnection(bool noNetworkActions) {
    if (Reachable()) return true;
    base::Log::Info("NetworkManager CheckNetworkConnection: NotReachable");
    if (noNetworkActions) NoNetworkOnCheck.Run();
    return false;
}

void NetworkManager::Load() {
    base::Log::Info("NetworkManager: Load");
    if (_blockLoadingWithoutInternet && !Reachable()) {
        NoNetworkOnCheck.Run();
        StartRoutine(WaitForInternet());
        // WaitForInternet now owns the completion; falling through would report the service loaded
        // while still offline.
        return;
    }
    ServiceLoadingComplete();
}

// Checks again after each second of real time; the no-network actions ran once in Load and are not
// repeated.
engine::Routine NetworkManager::WaitForInternet() {
    while (!Reachable()) co_await engine::WaitRealSeconds{1.0};
    ServiceLoadingComplete();
}

}  // namespace Vexmoor
