#include "analytics/register_types.h"

#include "analytics/service/analytics_service.h"

namespace Vexmoor::Analytics {

void RegisterAnalyticsTypes(engine::TypeRegistry& types) { types.Register<AnalyticsService>(); }

}  // namespace Vexmoor::Analytics
