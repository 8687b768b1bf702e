#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/wallet/wallet_operations.h"
#include "framework/services/service.h"

namespace Vexmoor::Currency {

/// The older wallet, configured on its own component rather than by a record. It reads and writes
/// the same "Currencies" record as CurrencyService, so either reads the other's save.
class CurrencyManagerOffline : public Service, public WalletOperations {
public:
    struct CurrencyConfig {
        std::string UniqueID;
        std::int32_t defaultValue = 0;
        std::string BonusPrefix;
        CURRENCY ID = CURRENCY::Project;
        static void Describe(engine::TypeBuilder<CurrencyConfig>& b);
    };

    bool AutoSaveOnChangeBalance = true;
    std::vector<CurrencyConfig> currencyTypes;

    void Load() override;
    bool IsLoaded() const override { return Service::IsLoaded(); }

    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) override;
    /// Not offered by the older wallet: always "".
    std::string GetCurrencyIconAddress(std::optional<CURRENCY>, bool) override { return {}; }
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) override;
    void AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                  Observer callback) override;
    void RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) override;

    static void Describe(engine::TypeBuilder<CurrencyManagerOffline>& b);

private:
    const char* LogName() const override { return "CurrencyManager"; }
    int GetCurrencyIndex(std::optional<CURRENCY> currency) const override;
    void SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) override;
};

}  // namespace Vexmoor::Currency
