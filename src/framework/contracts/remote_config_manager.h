#pragma once

#include <string>

#include "base/event.h"
#include "framework/services/service.h"

namespace Vexmoor {

/// The remote-configuration provider, a service. `GetValue` gives a key's remote value as text,
/// or "" when there is none or anything fails; before the provider has loaded it gives "" or a
/// value cached from an earlier run.
class IRemoteConfigManager : public virtual IService {
public:
    base::Event<> ConfigUpdated;
    virtual std::string GetValue(const std::string& key) = 0;
    virtual void UpdateRemoteConfig() = 0;
};

}  // namespace Vexmoor
