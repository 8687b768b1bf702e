#pragma once

#include "engine/records/describe.h"

namespace Vexmoor::Ads {

/// Registers the advert components: the services, the adapters and the views.
void RegisterAdsTypes(engine::TypeRegistry& types);

}  // namespace Vexmoor::Ads
