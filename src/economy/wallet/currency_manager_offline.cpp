/*
 * Keeps balances for currencies listed on the component itself. Load hands their defaults to the
 * shared wallet operations, and from then on GetCurrencyIndex ties a currency to its place in both
 * the list and the balances. Changes are announced through BalanceChanged alone, as the observer
 * methods only log a warning.
 */
#include "economy/wallet/currency_manager_offline.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Currency {
void CurrencyManagerOffline::CurrencyConfig::Describe(engine::TypeBuilder<CurrencyConfig>& b) {
    b.Field("UniqueID", &CurrencyConfig::UniqueID);
    b.Field("defaultValue", &CurrencyConfig::defaultValue);
    b.Field("BonusPrefix", &CurrencyConfig::BonusPrefix);
    b.Field("ID", &CurrencyConfig::ID);
}

void CurrencyManagerOffline::Describe(engine::TypeBuilder<CurrencyManagerOffline>& b) {
    b.Base<Service>();
    // The same interface as CurrencyService binds, so code that asks for ICurrencyManager need not
    // know which wallet it gets.
    b.Attribute(BindAs<ICurrencyManager>());
    b.Inject("_analyticsManager", &CurrencyManagerOffline::_analyticsManager);
    b.Inject("_saveService", &CurrencyManagerOffline::_saveService);
    b.Field("AutoSaveOnChangeBalance", &CurrencyManagerOffline::AutoSaveOnChangeBalance);
    b.Field("currencyTypes", &CurrencyManagerOffline::currencyTypes);
}

void CurrencyManagerOffline::Load() {
    base::Log::Warning("CurrencyManager mark as legacy - use CurrencyService instead!");
    std::vector<std::int32_t> defaults;
    // Taken in list order, because an entry's position is also the position of its balance.
    // Reordering currencyTypes after this would pair balances with the wrong currencies.
    for (const auto& entry : currencyTypes) defaults.push_back(entry.defaultValue);
    LoadBalances(std::move(defaults));
    ServiceLoadingComplete();
}

// Answers -1 when nothing matches. The scan does not stop at a match, so the last one wins: if
// entries 0 and 2 both mean Coins, the result is 2. An entry that has a name is never matched by
// its ID, even if the name is unknown.
int CurrencyManagerOffline::GetCurrencyIndex(std::optional<CURRENCY> currency) const {
    if (!currency) return -1;
    int found = -1;
    for (std::size_t i = 0; i < currencyTypes.size(); ++i) {
        const auto& entry = currencyTypes[i];
        // An entry without a name matches by its ID; the others by their name.
        const std::optional<CURRENCY> id =
            entry.UniqueID.empty() ? std::optional<CURRENCY>(entry.ID) : ConstantsConvert::StringToCurrency(entry.UniqueID);
        if (id == currency) found = static_cast<int>(i);
    }
    if (found < 0) base::Log::Error("CurrencyManager: no currency configured with key {}", CurrencyName(currency));
    return found;
}

void CurrencyManagerOffline::SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) {
    base::Log::Info("CurrencyManager: SetBalanceValue {} = {}", CurrencyName(currency), value);
    const int index = GetCurrencyIndex(currency);
    // A miss comes back as -1, which would turn into a huge index in the cast below, so the check
    // has to come first.
    if (IsCurrencyTypeConfigured(index)) {
        // Stored before the event, so a handler that looks at the balances finds the new value.
        balances[static_cast<std::size_t>(index)] = value;
        BalanceChanged.Raise(currency, value);
    }
    if (AutoSaveOnChangeBalance && _saveService) _saveService->Save(false);
}

// No value means that the currency is null or not configured; a configured currency with a blank
// prefix gives an empty string instead.
std::optional<std::string> CurrencyManagerOffline::GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) {
    if (!currencyType) return std::nullopt;
    const int index = GetCurrencyIndex(currencyType);
    if (!IsCurrencyTypeConfigured(index)) return std::nullopt;
    return currencyTypes[static_cast<std::size_t>(index)].BonusPrefix;
}

engine::Object* CurrencyManagerOffline::GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) {
    if (!currencyType) return nullptr;
    // Built from the currency alone, without a look at currencyTypes, so a currency missing from
    // the list can still have a template.
    const std::string address = (bigIcon ? "CurrencyBig/" : "Currency/") + ToString(*currencyType);
    engine::Object* found = engine::Assets::Current().LoadTemplate(address);
    if (found == nullptr) {
        base::Log::Warning("CurrencyManagerOffline: no icon template at Resources/{} for {}", address,
                           CurrencyName(currencyType));
    }
    return found;
}

// The callback is dropped, so a caller that needs to hear of changes on this wallet has to
// subscribe to BalanceChanged.
void CurrencyManagerOffline::AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                                      Observer) {
    base::Log::Warning("CurrencyManagerOffline AddBalanceChangeObserver is not implemented! Use CurrencyService instead! {} {}",
                       CurrencyName(currency), static_cast<const void*>(&owner));
}

// Has nothing to remove, since no observer is ever stored.
void CurrencyManagerOffline::RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) {
    base::Log::Warning(
        "CurrencyManagerOffline RemoveBalanceChangeObserver is not implemented! Use CurrencyService instead!  {} {}",
        CurrencyName(currency), static_cast<const void*>(&owner));
}

}  // namespace Vexmoor::Currency
