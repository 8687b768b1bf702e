/*
 * Declares the config-driven wallet and its settings. WalletOperations works on the balances
 * through the private overrides here, which supply the position of a currency and the way a new
 * value is stored and announced.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/wallet/wallet_operations.h"
#include "framework/services/service.h"

namespace Vexmoor::Currency {

struct CurrencyServiceConfig : ServiceConfig {
    /// One configured currency; its position is its balance's position in memory and in the save.
    struct CurrencyConfig {
        // Turned into a CURRENCY by name. If two entries name the same currency, the later one
        // holds its balance.
        std::string UniqueID;
        std::int32_t DefaultValue = 0;
        std::string BonusPrefix;
        // Makes the icon address empty and the icon template null for this currency.
        bool NoIcon = false;
        static void Describe(engine::TypeBuilder<CurrencyConfig>& b);
    };

    // Asks for a save on each SetBalanceValue call.
    bool AutoSaveOnChangeBalance = true;
    std::vector<CurrencyConfig> CurrencyTypes;

    static void Describe(engine::TypeBuilder<CurrencyServiceConfig>& b);
};

/// The wallet: one balance per configured currency, announced by events and observers, saved
/// under "Currencies" and reported to analytics. A balance stops at the 32-bit limits.
class CurrencyService : public ServiceWithConfig, public WalletOperations {
public:
    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<CurrencyServiceConfig>(); }

    std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) override;
    std::string GetCurrencyIconAddress(std::optional<CURRENCY> currencyType, bool bigIcon) override;
    engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) override;
    void AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                  Observer callback) override;
    void RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) override;

    static void Describe(engine::TypeBuilder<CurrencyService>& b);

private:
    // One observer of one currency.
    struct ObserverEntry {
        // Expires with the owner's lifetime, after which the callback is skipped.
        std::weak_ptr<const char> watch;
        // Only compared, to find the entry on removal, and never followed, so it may outlast the
        // owner.
        const base::Lifetime* owner;
        Observer callback;
    };

    const CurrencyServiceConfig& Settings() const { return Config<CurrencyServiceConfig>(); }
    const char* LogName() const override { return "CurrencyService"; }
    int GetCurrencyIndex(std::optional<CURRENCY> currency) const override;
    void SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) override;

    // Each list is in the order of adding. RemoveBalanceChangeObserver drops a list once it is
    // empty.
    std::map<std::optional<CURRENCY>, std::vector<ObserverEntry>> observers;
};

}  // namespace Vexmoor::Currency
