#include "economy/wallet/currency_manager_offline.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Currency {
namespace {

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string CurrencyName(std::optional<CURRENCY> currency) { return currency ? ToString(*currency) : std::string(); }

}  // namespace

void CurrencyManagerOffline::CurrencyConfig::Describe(engine::TypeBuilder<CurrencyConfig>& b) {
    b.Field("UniqueID", &CurrencyConfig::UniqueID);
    b.Field("defaultValue", &CurrencyConfig::defaultValue);
    b.Field("BonusPrefix", &CurrencyConfig::BonusPrefix);
    b.Field("ID", &CurrencyConfig::ID);
}

void CurrencyManagerOffline::Describe(engine::TypeBuilder<CurrencyManagerOffline>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<ICurrencyManager>());
    b.Inject("_analyticsManager", &CurrencyManagerOffline::_analyticsManager);
    b.Inject("_saveService", &CurrencyManagerOffline::_saveService);
    b.Field("AutoSaveOnChangeBalance", &CurrencyManagerOffline::AutoSaveOnChangeBalance);
    b.Field("currencyTypes", &CurrencyManagerOffline::currencyTypes);
}

void CurrencyManagerOffline::Load() {
    base::Log::Warning("CurrencyManager mark as legacy - use CurrencyService instead!");
    if (Saves::ISaveService* saves = _saveService.Get()) saves->Register(*this);
    balances.clear();
    for (const auto& entry : currencyTypes) balances.push_back(entry.defaultValue);
    const auto stored = _saveService ? _saveService->LoadSave(SaveId()) : std::nullopt;
    if (stored) {
        const base::Json* values = stored->Find("currency_values");
        const std::size_t count = values ? std::min(values->Size(), balances.size()) : 0;
        for (std::size_t i = 0; i < count; ++i) balances[i] = Saturate(values->At(i).AsInt(balances[i]));
        base::Log::Info("CurrencyManager currencyValues loaded from save");
    } else {
        base::Log::Info("CurrencyManager currencyValues is not saved. recreating");
    }
    ServiceLoadingComplete();
}

Utils::JsonDictionary CurrencyManagerOffline::Save() {
    Utils::JsonList values;
    for (const std::int32_t balance : balances) values.emplace_back(balance);
    return {{"currency_values", std::move(values)}};
}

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

bool CurrencyManagerOffline::IsConfigured(int position) const {
    if (position >= 0 && static_cast<std::size_t>(position) < balances.size()) return true;
    base::Log::Error("CurrencyManager: no currency configured with key {}", position);
    return false;
}

std::int32_t CurrencyManagerOffline::GetCurrency(std::optional<CURRENCY> currencyType) {
    if (!currencyType) return -1;
    const int index = GetCurrencyIndex(currencyType);
    return IsConfigured(index) ? balances[static_cast<std::size_t>(index)] : -1;
}

void CurrencyManagerOffline::SetBalanceValue(std::optional<CURRENCY> currency, std::int32_t value) {
    base::Log::Info("CurrencyManager: SetBalanceValue {} = {}", CurrencyName(currency), value);
    const int index = GetCurrencyIndex(currency);
    if (IsConfigured(index)) {
        balances[static_cast<std::size_t>(index)] = value;
        BalanceChanged.Raise(currency, value);
    }
    if (AutoSaveOnChangeBalance && _saveService) _saveService->Save(false);
}

void CurrencyManagerOffline::Report(bool added, std::optional<CURRENCY> currency, std::int32_t amount, REASON reason,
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

void CurrencyManagerOffline::AddCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                         const std::string& item_id, PLACE placement) {
    if (!currencyType) return;
    const std::int32_t previous = GetCurrency(currencyType);
    SetBalanceValue(currencyType, Saturate(std::int64_t{previous} + value));
    BalanceIncreased.Raise(currencyType, value, previous);
    Report(true, currencyType, value, reason, item_id, placement);
}

bool CurrencyManagerOffline::RemoveCurrency(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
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

void CurrencyManagerOffline::SetCurrencyBalance(std::optional<CURRENCY> currencyType, std::int32_t value, REASON reason,
                                                const std::string& item_id, PLACE placement) {
    if (!currencyType) return;
    const int index = GetCurrencyIndex(currencyType);
    if (!IsConfigured(index) || balances[static_cast<std::size_t>(index)] == value) return;
    SetBalanceValue(currencyType, value);
    Report(true, currencyType, value, reason, item_id, placement);
}

std::optional<std::string> CurrencyManagerOffline::GetCurrencyBonusPrefix(std::optional<CURRENCY> currencyType) {
    if (!currencyType) return std::nullopt;
    const int index = GetCurrencyIndex(currencyType);
    if (!IsConfigured(index)) return std::nullopt;
    return currencyTypes[static_cast<std::size_t>(index)].BonusPrefix;
}

engine::Object* CurrencyManagerOffline::GetCurrencyIconTemplate(std::optional<CURRENCY> currencyType, bool bigIcon) {
    if (!currencyType) return nullptr;
    const std::string address = (bigIcon ? "CurrencyBig/" : "Currency/") + ToString(*currencyType);
    engine::Object* found = engine::Assets::Current().LoadTemplate(address);
    if (found == nullptr) {
        base::Log::Warning("CurrencyManagerOffline: no icon template at Resources/{} for {}", address,
                           CurrencyName(currencyType));
    }
    return found;
}

void CurrencyManagerOffline::AddBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner,
                                                      Observer) {
    base::Log::Warning("CurrencyManagerOffline AddBalanceChangeObserver is not implemented! Use CurrencyService instead! {} {}",
                       CurrencyName(currency), static_cast<const void*>(&owner));
}

void CurrencyManagerOffline::RemoveBalanceChangeObserver(std::optional<CURRENCY> currency, const base::Lifetime& owner) {
    base::Log::Warning(
        "CurrencyManagerOffline RemoveBalanceChangeObserver is not implemented! Use CurrencyService instead!  {} {}",
        CurrencyName(currency), static_cast<const void*>(&owner));
}

}  // namespace Vexmoor::Currency
