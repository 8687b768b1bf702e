#pragma once

#include "engine/core/object.h"
#include "framework/services/service.h"

namespace Vexmoor {

/// Answers whether the internet is reachable before an action that needs it.
class INetworkManager : public virtual IService {
public:
    /// True when reachable; otherwise logs, runs the no-network actions when asked, and gives false.
    virtual bool CheckNetworkConnection(bool noNetworkActions = true) = 0;
};

/// The network gate: when scene data asks, it holds start-up until the internet is reachable.
class NetworkManager : public Service, public INetworkManager {
public:
    bool _blockLoadingWithoutInternet = false;
    engine::ActionList NoNetworkOnCheck;

    void Load() override;
    bool IsLoaded() const override { return Service::IsLoaded(); }
    bool CheckNetworkConnection(bool noNetworkActions = true) override;

    static void Describe(engine::TypeBuilder<NetworkManager>& b);

private:
    static bool Reachable();
    engine::Routine WaitForInternet();
};

}  // namespace Vexmoor
