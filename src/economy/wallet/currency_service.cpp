#include "economy/wallet/currency_service.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Currency {
namespace {

constexpr const char* kValuesKey = "currency_values";

/// A balance stops at the 32-bit limits instead of wrapping round.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string CurrencyName(std::optional<CURRENCY> currency) { return currency ? ToString(*currency) : std::string(); }

}  // namespace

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
    observers.clear();
    LoadServiceConfig();
    if (Saves::ISaveService* saves = _saveService.Get()) saves->Register(*this);
    balances.clear();
    for (const auto& entry : Settings().CurrencyTypes) balances.push_back(entry.DefaultValue);
    const auto stored = _saveService ? _saveService->LoadSave(SaveId()) : std::nullopt;
    if (stored) {
        const base::Json* values = stored->Find(kValuesKey);
        const std::size_t count = values ? std::min(values->Size(), balances.size()) : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t value = values->At(i).AsInt(balances[i]);
            balances[i] = Saturate(value);
        }
        base::Log::Info("CurrencyService currencyValues loaded from save");
    } else {
        base::Log::Info("CurrencyService currencyValues is not saved. recreating");
    }
    ServiceLoadingComplete();
}

Utils::JsonDictionary CurrencyService::Save() {
    Utils::JsonList values;
    for (const std::int32_t balance : balances) values.emplace_back(balance);
    return {{kValuesKey, std::move(values)}};
}

int CurrencyService::GetCurrencyIndex(std::optional<CURRENCY> currency) const {
    if (!currency || !_serviceConfig) return -1;
    int found = -1;
    const auto& types = Settings().CurrencyTypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].UniqueID.empty()) continue;
        // Every entry is looked at: the last one that matches holds the balance.
        if (ConstantsConvert::StringToCurrency(types[i].UniqueID) == currency) found = static_cast<int>(i);
    }
    if (found < 0) base::Log::Error("CurrencyService: no currency configured with key {}", CurrencyName(currency));
    return found;
}

bool CurrencyService::IsCurrencyTypeConfigured(int position) const {
    if (position >= 0 && static_cast<std::size_t>(position) < balances.size()) return true;
    base::Log::Error("CurrencyService: no currency configured with key {}", position);
    return false;
}

std::int32_t CurrencyService::GetCurrency(std::optional<CURRENCY> currencyType) {
    if (!currencyType) return -1;
    const int index = GetCurrencyIndex(currencyType);
    return IsCurrencyTypeConfigured(index) ? balances[static_cast<std::size_t>(index)] : -1;
}

void CurrencyService::SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) {
    base::Log::Info("CurrencyService: SetBalanceValue {} = {}", CurrencyName(currency), value);
    const int index = GetCurrencyIndex(currency);
    if (IsCurrencyTypeConfigured(index)) {
        balances[static_cast<std::size_t>(index)] = value;
        BalanceChanged.Raise(currency, value);
        if (const auto list = observers.find(currency); list != observers.end()) {
            // Called as the list stood: an observer may add or remove others.
            const std::vector<ObserverEntry> snapshot = list->second;
            for (const auto& entry : snapshot) {
                if (entry.watch.expired()) continue;
                try {
                    entry.callback(value);
                } catch (...) {
                    base::ReportHandlerException("balance observer");
                }
            }
        }
    }
    if (Settings().AutoSaveOnChangeBalance && _saveService) _saveService->Save(false);
}

void CurrencyService::Report(bool added, std::optional<CURRENCY> currency, std::int32_t amount, REASON reason,
                             const std::string& item_id, PLACE placement) {
    Analytics::IAnalyticsManager* analytics = _analyticsManager.Get();
    if (analytics == nullptr) return;
    const std::int32_t balance = GetCurrency(currency);
    if (added) {
        analytics->ResourceAdd(currency, amount, item_id, ToString(reason), placement, balance);
    } else {
        analytics->ResourceRemove(currency, amount, item_id, ToString(reason), placement, balance);
    }
}

void CurrencyService::AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                  const std::string& item_id, PLACE placement) {
    if (!currencyType) return;
    const std::int32_t previous = GetCurrency(currencyType);
    SetBalanceValue(currencyType, Saturate(std::int64_t{previous} + value));
    BalanceIncreased.Raise(currencyType, value, previous);
    Report(true, currencyType, value, reason, item_id, placement);
}

bool CurrencyService::RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                     const std::string& item_id, PLACE placement) {
    if (!currencyType) return false;
    const std::int32_t previous = GetCurrency(currencyType);
    if (previous < value) {
        BalanceNotEnough.Raise(currencyType);
        return false;
    }
    SetBalanceValue(currencyType, Saturate(std::int64_t{previous} - value));
    BalanceDecreased.Raise(currencyType, value, previous);
    Report(false, currencyType, value, reason, item_id, placement);
    return true;
}

void CurrencyService::SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                         const std::string& item_id, PLACE placement) {
    if (!currencyType) return;
    const int index = GetCurrencyIndex(currencyType);
    if (!IsCurrencyTypeConfigured(index) || balances[static_cast<std::size_t>(index)] == value) return;
    SetBalanceValue(currencyType, value);
    Report(true, currencyType, value, reason, item_id, placement);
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
    if (!IsCurrencyTypeConfigured(index) || Settings().CurrencyTypes[static_cast<std::size_t>(index)].NoIcon) return {};
    return (bigIcon ? "CurrencyBig/" : "Currency/") + ToString(*currencyType);
}

engine::Object* CurrencyService::GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) {
    if (!currencyType) return nullptr;
    const std::string address = GetCurrencyIconAddress(currencyType, bigIcon);
    engine::Object* found = address.empty() ? nullptr : engine::Assets::Current().LoadTemplate(address);
    if (found == nullptr) {
        base::Log::Warning("CurrencyService: no icon template at Resources/{} for {}", address, CurrencyName(currencyType));
    }
    return found;
}

void CurrencyService::AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                               Observer callback) {
    observers[currency].push_back({owner.Watch(), &owner, std::move(callback)});
}

void CurrencyService::RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) {
    const auto list = observers.find(currency);
    if (list == observers.end()) return;
    auto& entries = list->second;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->owner == &owner) {
            entries.erase(std::next(it).base());
            break;
        }
    }
    if (entries.empty()) observers.erase(list);
}

}  // namespace Vexmoor::Currency
