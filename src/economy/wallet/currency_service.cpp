/*
 * Keeps the balances of the currencies listed in the service's config and tells others when they
 * change. A new value passes through SetBalanceValue, which stores it, raises BalanceChanged,
 * calls that currency's observers and then asks for a save if the config says so. GetCurrencyIndex
 * links the config list to the balances by position, so the list must keep its order while the
 * service runs. The icon methods depend on the same lookup.
 */
#include "economy/wallet/currency_service.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Currency {
void CurrencyServiceConfig::CurrencyConfig::Describe(engine::TypeBuilder<CurrencyConfig>& b) {
    b.Field("UniqueID", &CurrencyConfig::UniqueID);
    b.Field("DefaultValue", &CurrencyConfig::DefaultValue);
    b.Field("BonusPrefix", &CurrencyConfig::BonusPrefix);
    b.Field("NoIcon", &CurrencyConfig::NoIcon);
}

void CurrencyServiceConfig::Describe(engine::TypeBuilder<CurrencyServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("AutoSaveOnChangeBalance", &CurrencyServiceConfig::AutoSaveOnChangeBalance);
    b.Field("CurrencyTypes", &CurrencyServiceConfig::CurrencyTypes);
}

void CurrencyService::Describe(engine::TypeBuilder<CurrencyService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<ICurrencyManager>());
    b.Inject("_analyticsManager", &CurrencyService::_analyticsManager);
    b.Inject("_saveService", &CurrencyService::_saveService);
}

void CurrencyService::Load() {
    base::Log::Info("CurrencyService Load");
    // Observers added before Load are dropped here and have to be added again.
    observers.clear();
    // Has to come before the defaults are gathered, as they are read from this config.
    LoadServiceConfig();
    std::vector<std::int32_t> defaults;
    for (const auto& entry : Settings().CurrencyTypes) defaults.push_back(entry.DefaultValue);
    LoadBalances(std::move(defaults));
    ServiceLoadingComplete();
}

int CurrencyService::GetCurrencyIndex(std::optional<CURRENCY> currency) const {
    if (!currency || !_serviceConfig) return -1;
    int found = -1;
    const auto& types = Settings().CurrencyTypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        // An entry without a name cannot be found, yet it still takes up a position, so the
        // balances after it do not shift.
        if (types[i].UniqueID.empty()) continue;
        // Every entry is looked at: the last one that matches holds the balance.
        if (ConstantsConvert::StringToCurrency(types[i].UniqueID) == currency) found = static_cast<int>(i);
    }
    if (found < 0) base::Log::Error("CurrencyService: no currency configured with key {}", CurrencyName(currency));
    return found;
}

void CurrencyService::SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) {
    base::Log::Info("CurrencyService: SetBalanceValue {} = {}", CurrencyName(currency), value);
    const int index = GetCurrencyIndex(currency);
    if (IsCurrencyTypeConfigured(index)) {
        // Stored first, so handlers and observers that read the balance back see the new value.
        balances[static_cast<std::size_t>(index)] = value;
        BalanceChanged.Raise(currency, value);
        if (const auto list = observers.find(currency); list != observers.end()) {
            // Called as the list stood: an observer may add or remove others.
            const std::vector<ObserverEntry> snapshot = list->second;
            // Each observer gets this call's value, even if an earlier one has changed the balance
            // again. One that is removed during the round is still called, provided its lifetime
            // has not ended.
            for (const auto& entry : snapshot) {
                if (entry.watch.expired()) continue;
                try {
                    entry.callback(value);
                } catch (...) {
                    // Reported and not passed on, so one failing observer stops neither the rest
                    // nor the save below.
                    base::ReportHandlerException("balance observer");
                }
            }
        }
    }
    if (Settings().AutoSaveOnChangeBalance && _saveService) _saveService->Save(false);
}

std::optional<std::string> CurrencyService::GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) {
    if (!currencyType) return std::nullopt;
    const int index = GetCurrencyIndex(currencyType);
    if (!IsCurrencyTypeConfigured(index)) return std::nullopt;
    return Settings().CurrencyTypes[static_cast<std::size_t>(index)].BonusPrefix;
}

std::string CurrencyService::GetCurrencyIconAddress(std::optional<CURRENCY> currencyType, bool bigIcon) {
    if (!currencyType) return {};
    const int index = GetCurrencyIndex(currencyType);
    // An unconfigured currency and one marked NoIcon both give an empty address.
    if (!IsCurrencyTypeConfigured(index) || Settings().CurrencyTypes[static_cast<std::size_t>(index)].NoIcon) return {};
    return (bigIcon ? "CurrencyBig/" : "Currency/") + ToString(*currencyType);
}

engine::Object* CurrencyService::GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) {
    if (!currencyType) return nullptr;
    const std::string address = GetCurrencyIconAddress(currencyType, bigIcon);
    // An empty address skips the load and ends in the same warning and null as a template that is
    // not found.
    engine::Object* found = address.empty() ? nullptr : engine::Assets::Current().LoadTemplate(address);
    if (found == nullptr) {
        base::Log::Warning("CurrencyService: no icon template at Resources/{} for {}", address, CurrencyName(currencyType));
    }
    return found;
}

void CurrencyService::AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                               Observer callback) {
    // Repeats are kept: an owner that adds two callbacks for a currency has both called, in the
    // order added.
    observers[currency].push_back({owner.Watch(), &owner, std::move(callback)});
}

void CurrencyService::RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) {
    const auto list = observers.find(currency);
    if (list == observers.end()) return;
    auto& entries = list->second;
    // Searches from the newest entry and removes one at most: with owners A, B, A, removing A
    // leaves A, B. An owner that was added twice must be removed twice.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->owner == &owner) {
            // A reverse iterator's base() lies one element past the one it refers to, so it is
            // moved on by one to erase the entry that was found.
            entries.erase(std::next(it).base());
            break;
        }
    }
    if (entries.empty()) observers.erase(list);
}

}  // namespace Vexmoor::Currency
