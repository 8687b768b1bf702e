/*
 * Turns the wallet's `Vip` balance into a yes-or-no status. Load notes the status and subscribes
 * to balance changes, and OnBalanceChanged raises the event only when the status flips.
 */
#include "economy/vip/vip_manager.h"

#include "base/log.h"

namespace Vexmoor::Vip {

void VipManagerConfig::Describe(engine::TypeBuilder<VipManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("VipPromoID", &VipManagerConfig::VipPromoID);
}

void VipManager::Describe(engine::TypeBuilder<VipManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Inject("_currencyManager", &VipManager::_currencyManager);
    b.Inject("_promoManager", &VipManager::_promoManager);
}

void VipManager::Load() {
    base::Log::Info("VipManager: Load");
    LoadServiceConfig();
    if (_currencyManager) {
        // Noted before subscribing, so the first change is compared with the status at load, which
        // is itself not announced.
        knownStatus = IsUserVip();
        _currencyManager->BalanceChanged.Subscribe(this, [this](auto currency, std::int32_t balance) {
            OnBalanceChanged(currency, balance);
        });
    }
    ServiceLoadingComplete();
}

// Without a wallet nobody is VIP.
bool VipManager::IsUserVip() { return _currencyManager && _currencyManager->GetCurrency(CURRENCY::Vip) > 0; }

void VipManager::Promote() {
    // The promotion service may have been bound after this loaded.
    if (!_promoManager) _promoManager = ServiceLocator::Get<Promo::IPromoManager>(true);
    Promo::IPromoManager* promos = _promoManager.Get();
    if (promos == nullptr || !_serviceConfig) return;
    promos->ShowPromo(Config<VipManagerConfig>().VipPromoID);
}

void VipManager::OnBalanceChanged(std::optional<CURRENCY> currency, std::int32_t balance) {
    // A balance going from 5 to 3 is silent; 3 to 0 raises false and 0 to 1 raises true.
    if (currency != CURRENCY::Vip || (balance > 0) == knownStatus) return;
    // Stored before the event, so a handler that changes the balance again is compared with the
    // new status.
    knownStatus = balance > 0;
    base::Log::Info("VipManager: status {}", knownStatus);
    VipStatusChangedEvent.Raise(knownStatus);
}

}  // namespace Vexmoor::Vip
