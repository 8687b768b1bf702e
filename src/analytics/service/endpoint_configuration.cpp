/*
 * Merges the endpoint values of an adapter's template with those of the game's settings and checks
 * the result. TakeNamed belongs before Validate, since a setting may fill a field that the
 * template leaves empty.
 */
#include "analytics/service/endpoint_configuration.h"

#include "base/log.h"

namespace Vexmoor::Analytics {
namespace {

// An empty setting means "not named" and keeps the template's value, so settings can replace a
// value but never clear it.
void Take(std::string& field, const std::string& named) {
    if (!named.empty()) field = named;
}

}  // namespace

void EndpointConfiguration::Describe(engine::TypeBuilder<EndpointConfiguration>& b) {
    b.Field("environmentKeyDev", &EndpointConfiguration::environmentKeyDev);
    b.Field("environmentKeyLive", &EndpointConfiguration::environmentKeyLive);
    b.Field("collectUrl", &EndpointConfiguration::collectUrl);
    b.Field("engageUrl", &EndpointConfiguration::engageUrl);
    b.Field("hashSecret", &EndpointConfiguration::hashSecret);
}

void EndpointConfiguration::TakeNamed(const AdapterSettings::DataLake& named) {
    Take(collectUrl, named.collectUrl);
    Take(engageUrl, named.engageUrl);
    Take(environmentKeyDev, named.environmentKeyDev);
    Take(environmentKeyLive, named.environmentKeyLive);
    Take(hashSecret, named.hashSecret);
}

bool EndpointConfiguration::Validate(std::string_view adapter) const {
    bool valid = true;
    // The signing secret is optional and therefore absent from this list; a new required field has
    // to be added here.
    const std::pair<const char*, const std::string*> required[] = {{"collectUrl", &collectUrl},
                                                                   {"engageUrl", &engageUrl},
                                                                   {"environmentKeyDev", &environmentKeyDev},
                                                                   {"environmentKeyLive", &environmentKeyLive}};
    for (const auto& [name, value] : required) {
        if (!value->empty()) continue;
        base::Log::Error("{}: {} is not setuped!", adapter, name);
        // Carries on instead of returning, so one run logs every missing field.
        valid = false;
    }
    return valid;
}

}  // namespace Vexmoor::Analytics
