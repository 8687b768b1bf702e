/*
 * Keeps the adapters' settings in the running application, which must exist when Current is
 * called.
 */
#include "analytics/service/adapter_settings.h"

#include "engine/core/application.h"

namespace Vexmoor::Analytics {

AdapterSettings& AdapterSettings::Current() { return engine::Application::Current().State<AdapterSettings>(); }

}  // namespace Vexmoor::Analytics
