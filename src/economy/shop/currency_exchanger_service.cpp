/*
 * Describes the exchange-rate record to the type system field by field and finds rates in it by
 * name. A lookup walks the rates of the loaded record from the front; a missing record and an
 * unknown name both end in a logged error and null, so the caller tests the pointer before reading
 * amounts.
 */
#include "economy/shop/currency_exchanger_service.h"

#include <algorithm>

#include "base/log.h"

namespace Vexmoor::Shop {

void CurrencyExchangerServiceConfig::CurrencyConfig::Describe(engine::TypeBuilder<CurrencyConfig>& b) {
    b.Field("UniqueID", &CurrencyConfig::UniqueID);
    b.Field("Value", &CurrencyConfig::Value);
}

void CurrencyExchangerServiceConfig::CurrencyExchangeRate::Describe(engine::TypeBuilder<CurrencyExchangeRate>& b) {
    b.Field("Name", &CurrencyExchangeRate::Name);
    b.Field("FromCurrency", &CurrencyExchangeRate::FromCurrency);
    b.Field("ToCurrency", &CurrencyExchangeRate::ToCurrency);
}

void CurrencyExchangerServiceConfig::Describe(engine::TypeBuilder<CurrencyExchangerServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("Currency", &CurrencyExchangerServiceConfig::Currency);
}

void CurrencyExchangerService::Describe(engine::TypeBuilder<CurrencyExchangerService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
}

const CurrencyExchangerService::CurrencyExchangeRate* CurrencyExchangerService::GetExchangeRate(
    const std::string& name) const {
    if (!_serviceConfig) {
        base::Log::Error("CurrencyExchangerServiceConfig is null");
        return nullptr;
    }
    const auto& rates = Config<CurrencyExchangerServiceConfig>().Currency;
    const auto it = std::find_if(rates.begin(), rates.end(), [&](const CurrencyExchangeRate& r) { return r.Name == name; });
    // The pointer leads into the record's own vector, so it must not be kept once that record may
    // be replaced.
    if (it != rates.end()) return &*it;
    base::Log::Error("CurrencyExchangerServiceConfig not find currency '{}'", name);
    return nullptr;
}

}  // namespace Vexmoor::Shop
