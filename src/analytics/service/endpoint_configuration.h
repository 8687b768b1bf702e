#pragma once

#include <string>
#include <string_view>

#include "analytics/service/adapter_settings.h"
#include "engine/core/object.h"

namespace Vexmoor::Analytics {

/// The start settings of a data-lake project, as the data-lake and Tervane adapters carry them:
/// two environment keys, the collect and engage addresses, and an optional signing secret.
struct EndpointConfiguration {
    std::string environmentKeyDev, environmentKeyLive, collectUrl, engageUrl, hashSecret;

    /// Each value the game's settings name replaces the template's.
    void TakeNamed(const AdapterSettings::DataLake& named);
    /// Logs "<adapter>: <field> is not setuped!" for each required field left empty; true when none is.
    bool Validate(std::string_view adapter) const;

    static void Describe(engine::TypeBuilder<EndpointConfiguration>& b);
};

}  // namespace Vexmoor::Analytics
