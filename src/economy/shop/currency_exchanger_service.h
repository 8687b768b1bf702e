#pragma once

#include <string>
#include <vector>

#include "framework/services/service.h"

namespace Vexmoor::Shop {

struct CurrencyExchangerServiceConfig : ServiceConfig {
    /// An amount of one currency, named as a CURRENCY member.
    struct CurrencyConfig {
        std::string UniqueID;
        std::int32_t Value = 0;
        static void Describe(engine::TypeBuilder<CurrencyConfig>& b);
    };
    /// What is given and what is received for it, for display: nothing converts currencies.
    struct CurrencyExchangeRate {
        std::string Name;
        CurrencyConfig FromCurrency;
        std::vector<CurrencyConfig> ToCurrency;
        static void Describe(engine::TypeBuilder<CurrencyExchangeRate>& b);
    };

    std::vector<CurrencyExchangeRate> Currency;
    static void Describe(engine::TypeBuilder<CurrencyExchangerServiceConfig>& b);
};

/// Keeps the named exchange rates that the shop's exchange elements show.
class CurrencyExchangerService : public ServiceWithConfig {
public:
    using CurrencyExchangeRate = CurrencyExchangerServiceConfig::CurrencyExchangeRate;

    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<CurrencyExchangerServiceConfig>(); }
    /// The first rate of exactly that name, or null (with an error in the log).
    const CurrencyExchangeRate* GetExchangeRate(const std::string& name) const;
    static void Describe(engine::TypeBuilder<CurrencyExchangerService>& b);
};

}  // namespace Vexmoor::Shop
