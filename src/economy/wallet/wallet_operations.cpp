/*
 * Keeps one 32-bit balance per currency position, changes balances on request and carries them to
 * and from the saved record. An add or a remove reads the old balance, has the wallet store the
 * clamped result through SetBalanceValue, raises an event with the amount and the old balance, and
 * then reports to analytics. GetCurrencyIndex turns a currency into a position in the shared
 * balances vector. Until that vector is filled, as LoadBalances does, no position counts as
 * configured.
 */
#include "economy/wallet/wallet_operations.h"

#include <algorithm>

#include "base/log.h"
#include "base/math.h"
#include "framework/saves/stored_values.h"

namespace Vexmoor::Currency {

// The sum has to be widened to 64 bits by the caller: 2147483647 + 1 arrives as 2147483648 and
// comes back as 2147483647.
std::int32_t WalletOperations::Saturate(std::int64_t value) { return base::SaturateToInt32(value); }

std::string WalletOperations::CurrencyName(std::optional<CURRENCY> currency) {
    return currency ? ToString(*currency) : std::string();
}

// The -1 of a failed GetCurrencyIndex is refused here like a position past the end, so callers
// index balances only after a true result.
bool WalletOperations::IsCurrencyTypeConfigured(int position) const {
    if (position >= 0 && static_cast<std::size_t>(position) < balances.size()) return true;
    base::Log::Error("{}: no currency configured with key {}", LogName(), position);
    return false;
}

// The defaults go in first and fix how many balances there are, so each early way out leaves a
// complete set.
void WalletOperations::LoadBalances(std::vector<std::int32_t> defaults) {
    if (Saves::ISaveService* saves = _saveService.Get()) saves->Register(*this);
    balances = std::move(defaults);
    const auto stored = _saveService ? _saveService->LoadChecked(SaveId(), Damage) : std::nullopt;
    if (!stored) {
        base::Log::Info("{} currencyValues is not saved. recreating", LogName());
        return;
    }
    const base::Json* values = stored->Find("currency_values");
    // With 3 defaults, 5 stored values are read up to the third, and 2 stored values leave the
    // third balance at its default.
    const std::size_t count = values && values->IsArray() ? std::min(values->Size(), balances.size()) : 0;
    // A damaged balance keeps its currency's default; the others are the player's.
    for (std::size_t i = 0; i < count; ++i) {
        if (Saves::StoredValues::IsCount(values->At(i))) balances[i] = static_cast<std::int32_t>(values->At(i).AsInt());
    }
    base::Log::Info("{} currencyValues loaded from save", LogName());
}

// Static, so that LoadBalances can hand it to the save service as a plain function.
std::optional<std::string> WalletOperations::Damage(const base::Json& record) {
    namespace Stored = Saves::StoredValues;
    if (!record.IsObject()) return Stored::Damaged("Currencies", record);
    return Stored::List(record.Find("currency_values"), "currency_values",
                        [](const base::Json& value, const std::string& field) { return Stored::Count(&value, field); });
}

Utils::JsonDictionary WalletOperations::Save() {
    Utils::JsonList values;
    // Values are written without their currency's name, so a change in the order of positions
    // would give a stored balance to another currency.
    for (const std::int32_t balance : balances) values.emplace_back(balance);
    return {{"currency_values", std::move(values)}};
}

std::int32_t WalletOperations::GetCurrency(std::optional<CURRENCY> currencyType) {
    if (!currencyType) return -1;
    const int index = GetCurrencyIndex(currencyType);
    return IsCurrencyTypeConfigured(index) ? balances[static_cast<std::size_t>(index)] : -1;
}

void WalletOperations::Report(bool added, std::optional<CURRENCY> currency, std::int32_t amount, REASON reason,
                              const std::string& item_id, PLACE placement) {
    Analytics::IAnalyticsManager* analytics = _analyticsManager.Get();
    if (analytics == nullptr) return;
    // Read afresh, so Report has to follow SetBalanceValue to send the new balance.
    const std::int32_t balance = GetCurrency(currency);
    if (added) {
        analytics->ResourceAdd(currency, amount, item_id, ToString(reason), placement, balance);
    } else {
        analytics->ResourceRemove(currency, amount, item_id, ToString(reason), placement, balance);
    }
}

void WalletOperations::AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                   const std::string& item_id, PLACE placement) {
    if (!currencyType) return;
    const std::int32_t previous = GetCurrency(currencyType);
    SetBalanceValue(currencyType, Saturate(std::int64_t{previous} + value));
    // The event carries the amount asked for, even when the stored balance stopped at the limit.
    BalanceIncreased.Raise(currencyType, value, previous);
    Report(true, currencyType, value, reason, item_id, placement);
}

bool WalletOperations::RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                      const std::string& item_id, PLACE placement) {
    if (!currencyType) return false;
    const std::int32_t previous = GetCurrency(currencyType);
    // Spending the whole balance is allowed: 50 from 50 leaves 0, while 51 from 50 raises
    // BalanceNotEnough and changes nothing.
    if (previous < value) {
        BalanceNotEnough.Raise(currencyType);
        return false;
    }
    SetBalanceValue(currencyType, Saturate(std::int64_t{previous} - value));
    BalanceDecreased.Raise(currencyType, value, previous);
    Report(false, currencyType, value, reason, item_id, placement);
    return true;
}

void WalletOperations::SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                          const std::string& item_id, PLACE placement) {
    if (!currencyType) return;
    const int index = GetCurrencyIndex(currencyType);
    // An unchanged balance ends here, so it is neither stored nor reported again.
    if (!IsCurrencyTypeConfigured(index) || balances[static_cast<std::size_t>(index)] == value) return;
    SetBalanceValue(currencyType, value);
    Report(true, currencyType, value, reason, item_id, placement);
}

}  // namespace Vexmoor::Currency
