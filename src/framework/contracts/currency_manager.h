#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/event.h"
#include "framework/constants/constants.h"
#include "framework/services/service.h"

namespace Vexmoor::Currency {

/// The wallet: one integer balance per configured currency, changed only by add, remove and set,
/// each with a reason, an item id and a placement.
class ICurrencyManager : public virtual IService {
public:
    using Observer = std::function<void(std::int32_t newBalance)>;

    base::Event<std::optional<CURRENCY>, std::int32_t> BalanceChanged;
    base::Event<std::optional<CURRENCY>, std::int32_t, std::int32_t> BalanceIncreased;  // amount, previous
    base::Event<std::optional<CURRENCY>, std::int32_t, std::int32_t> BalanceDecreased;  // amount, previous
    base::Event<std::optional<CURRENCY>> BalanceNotEnough;

    virtual void AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                             const std::string& item_id, PLACE placement) = 0;
    /// -1 for no currency or one that no entry configures.
    virtual std::int32_t GetCurrency(std::optional<CURRENCY> currencyType) = 0;
    /// False (and BalanceNotEnough) when the balance is too low.
    virtual bool RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                const std::string& item_id, PLACE placement) = 0;
    virtual void SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                    const std::string& item_id, PLACE placement) = 0;
    virtual std::optional<std::string> GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) = 0;
    virtual std::string GetCurrencyIconAddress(std::optional<CURRENCY> currencyType, bool bigIcon) = 0;
    /// Obsolete: the icon's template from the built-in resources.
    virtual engine::Object* GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) = 0;
    /// Observers die with their owner; the same owner and currency may observe more than once.
    virtual void AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                          Observer callback) = 0;
    /// Removes the owner's last observer of that currency.
    virtual void RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) = 0;
};

/// A reward or price item: a currency by name (any case) and an amount.
struct CurrencyReward {
    std::string currencyId;
    std::int32_t count = 0;

    CurrencyReward() = default;
    CurrencyReward(std::string id, std::int32_t amount) : currencyId(std::move(id)), count(amount) {}

    /// Parsed from the id on first use; an id that names no member is parsed again each time.
    std::optional<CURRENCY> CurrencyType() const {
        if (!cached) cached = ConstantsConvert::StringToCurrency(currencyId);
        return cached;
    }

    static void Describe(engine::TypeBuilder<CurrencyReward>& b) {
        b.Field("currencyId", &CurrencyReward::currencyId);
        b.Field("count", &CurrencyReward::count);
    }

private:
    mutable std::optional<CURRENCY> cached;
};

}  // namespace Vexmoor::Currency
