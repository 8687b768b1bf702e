#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"

namespace Vexmoor::Currency {

/// What both wallets do alike: the three changing operations, the balance read, the saved record
/// "Currencies" and the analytics reports. Each wallet says how a currency finds its balance and
/// what writing one does. A balance stops at the 32-bit limits instead of wrapping round.
class WalletOperations : public ICurrencyManager, public Saves::ISaveable {
public:
    void AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason, const std::string& item_id,
                     PLACE placement) override;
    std::int32_t GetCurrency(std::optional<CURRENCY> currencyType) override;
    bool RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                        const std::string& item_id, PLACE placement) override;
    void SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                            const std::string& item_id, PLACE placement) override;

    std::string SaveId() const override { return "Currencies"; }
    Utils::JsonDictionary Save() override;
    /// The first balance of a saved record that no play writes, as "field: why"; none when sound.
    static std::optional<std::string> Damage(const base::Json& record);

protected:
    /// The position of the currency's balance, or -1 (having logged why).
    virtual int GetCurrencyIndex(std::optional<CURRENCY> currency) const = 0;
    /// Stores a balance and announces it; then asks for a save when the wallet saves on change.
    virtual void SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) = 0;
    /// The name the wallet's log lines begin with.
    virtual const char* LogName() const = 0;
    /// Logs the wallet's error when the position holds no balance.
    bool IsCurrencyTypeConfigured(int position) const;
    /// Registers the record and reads the stored balances over the defaults, by position.
    void LoadBalances(std::vector<std::int32_t> defaults);

    static std::int32_t Saturate(std::int64_t value);
    static std::string CurrencyName(std::optional<CURRENCY> currency);

    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<Saves::ISaveService> _saveService;
    std::vector<std::int32_t> balances;

private:
    void Report(bool added, std::optional<CURRENCY> currency, std::int32_t amount, REASON reason,
                const std::string& item_id, PLACE placement);
};

}  // namespace Vexmoor::Currency
