#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/wallet/currency_service.h"

namespace Vexmoor::Currency {

/// The older wallet, configured on its own component rather than by a record. It reads and writes
/// the same "Currencies" record as CurrencyService, so either reads the other's save.
class CurrencyManagerOffline : public Service, public ICurrencyManager, public Saves::ISaveable {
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

    void AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason, const std::string& item_id,
                     PLACE placement) override;
    std::int32_t GetCurrency(std::optional<CURRENCY> currencyType) override;
    bool RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                        const std::string& item_id, PLACE placement) override;
    void SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                            const std::string& item_id, PLACE placement) override;
    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) override;
    /// Not offered by the older wallet: always "".
    std::string GetCurrencyIconAddress(std::optional<CURRENCY>, bool) override { return {}; }
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) override;
    void AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                  Observer callback) override;
    void RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) override;

    std::string SaveId() const override { return "Currencies"; }
    Utils::JsonDictionary Save() override;

    static void Describe(engine::TypeBuilder<CurrencyManagerOffline>& b);

private:
    int GetCurrencyIndex(std::optional<CURRENCY> currency) const;
    bool IsConfigured(int position) const;
    void SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value);
    void Report(bool added, std::optional<CURRENCY> currency, std::int32_t amount, REASON reason,
                const std::string& item_id, PLACE placement);

    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<Saves::ISaveService> _saveService;
    std::vector<std::int32_t> balances;
};

}  // namespace Vexmoor::Currency
