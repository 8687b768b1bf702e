#include "economy/register_types.h"

#include "economy/wallet/currency_service.h"

namespace Vexmoor::Currency {

void RegisterEconomyTypes(engine::TypeRegistry& types) { types.Register<CurrencyService>(); }

}  // namespace Vexmoor::Currency
