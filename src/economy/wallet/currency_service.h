#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"

namespace Vexmoor::Currency {

struct CurrencyServiceConfig : ServiceConfig {
    /// One configured currency; its position is its balance's position in memory and in the save.
    struct CurrencyConfig {
        std::string UniqueID;
        std::int32_t DefaultValue = 0;
        std::string BonusPrefix;
        bool NoIcon = false;
        static void Describe(engine::TypeBuilder<CurrencyConfig>& b);
    };

    bool AutoSaveOnChangeBalance = true;
    std::vector<CurrencyConfig> CurrencyTypes;

    static void Describe(engine::TypeBuilder<CurrencyServiceConfig>& b);
};

/// The wallet: one balance per configured currency, announced by events and observers, saved
/// under "Currencies" and reported to analytics. A balance stops at the 32-bit limits.
class CurrencyService : public ServiceWithConfig, public ICurrencyManager, public Saves::ISaveable {
public:
    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<CurrencyServiceConfig>(); }

    void AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason, const std::string& item_id,
                     PLACE placement) override;
    std::int32_t GetCurrency(std::optional<CURRENCY> currencyType) override;
    bool RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                        const std::string& item_id, PLACE placement) override;
    void SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                            const std::string& item_id, PLACE placement) override;
    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) override;
    std::string GetCurrencyIconAddress(std::optional<CURRENCY> currencyType, bool bigIcon) override;
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) override;
    void AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                  Observer callback) override;
    void RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) override;

    std::string SaveId() const override { return "Currencies"; }
    Utils::JsonDictionary Save() override;

    static void Describe(engine::TypeBuilder<CurrencyService>& b);

private:
    struct ObserverEntry {
        std::weak_ptr<const char> watch;
        const base::Lifetime* owner;
        Observer callback;
    };

    const CurrencyServiceConfig& Settings() const { return Config<CurrencyServiceConfig>(); }
    int GetCurrencyIndex(std::optional<CURRENCY> currency) const;
    bool IsCurrencyTypeConfigured(int position) const;
    void SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value);
    void Report(bool added, std::optional<CURRENCY> currency, std::int32_t amount, REASON reason,
                const std::string& item_id, PLACE placement);

    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<Saves::ISaveService> _saveService;
    std::vector<std::int32_t> balances;
    std::map<std::optional<CURRENCY>, std::vector<ObserverEntry>> observers;
};

}  // namespace Vexmoor::Currency
