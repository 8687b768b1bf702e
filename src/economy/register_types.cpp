#include "economy/register_types.h"

#include "economy/wallet/currency_manager_offline.h"
#include "economy/wallet/currency_service.h"

namespace Vexmoor::Currency {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Register<CurrencyService>();
    types.Register<CurrencyManagerOffline>();
}

}  // namespace Vexmoor::Currency
