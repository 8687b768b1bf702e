/*
 * Fetches the SDK pointers from the running application's state.
 */
#include "analytics/service/outside_sdks.h"

#include "engine/core/application.h"

namespace Vexmoor {

OutsideSdks& OutsideSdks::Current() { return engine::Application::Current().State<OutsideSdks>(); }

}  // namespace Vexmoor
