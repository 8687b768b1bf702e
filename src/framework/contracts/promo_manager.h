#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Promo {

/// One promotion, as the game's authors set it: its popup, when and where it may show, what it
/// sells, and its banners. Empty texts and numbers of 0 or less mean "not set" or "no limit".
struct PromoConfig {
    std::string PromoID;
    std::string PopupID;
    std::int32_t Priority = 0;
    std::vector<std::string> Placements;
    bool OneTimeForSession = false;
    std::int32_t MinDaysAfterInstall = 0;
    std::int32_t MaxDaysAfterInstall = 0;
    std::int32_t MaxCompleteCount = 0;
    std::int32_t CompleteCounterResetDays = 0;
    std::vector<std::string> IapProducts;
    std::string StartDate;  // "dd/MM"
    std::string EndDate;    // "dd/MM"
    std::vector<std::string> Weekdays;
    std::int32_t ActivePeriod = 0;  // minutes
    std::int32_t ShowInterval = 0;  // hours
    /// The field's name begins with the Cyrillic capital A (U+0410), as stored records spell it.
    std::string AfterCompletePromo;
    std::string AfterEndedPomo;
    std::string MainPromoBanner;
    std::string ShopPromoBanner;
    std::vector<Currency::CurrencyReward> MinCurrency;
    std::vector<Currency::CurrencyReward> MaxCurrency;
    std::string CustomSettings;
    std::string CustomPromoBehavior;

    static void Describe(engine::TypeBuilder<PromoConfig>& b);
};

/// Behaviour of its own that a promotion may carry; asked last whether the promotion may show.
class IPromoCustomBehavior {
public:
    virtual ~IPromoCustomBehavior() = default;
    virtual void InitPromo(const PromoConfig& promo) = 0;
    virtual bool CanBeShowed() = 0;
};

/// A banner bound to one promotion, such as the shop's sale banner; whoever creates the banner
/// binds it.
class IPromoBanner {
public:
    virtual ~IPromoBanner() = default;
    virtual void Init(const PromoConfig& promo) = 0;
};

/// The promotion manager: queues promotions at reported placements and shows them one at a time
/// as popups close; serves the shop's and the main screen's banners.
class IPromoManager : public virtual IService {
public:
    base::Event<const PromoConfig&> PromoStarted;
    base::Event<const PromoConfig&> PromoCompleted;

    virtual void CheckPromoPlacement(PLACE placement) = 0;
    virtual void CompletePromo(const PromoConfig& promo) = 0;
    virtual std::vector<const PromoConfig*> GetAllPromoMainBanners() = 0;
    virtual std::vector<const PromoConfig*> GetAllPromoShopBanners() = 0;
    virtual const PromoConfig* GetPromoConfigByID(const std::string& id) = 0;
    virtual base::DateTime GetPromoEndDate(const PromoConfig& promo) = 0;
    virtual bool IsPromoCanBeShowed(const PromoConfig& promo) = 0;
    virtual void ResetCompleteCounterByID(const std::string& id) = 0;
    virtual void ShowPromo(const std::string& id) = 0;
    virtual void ShowPromo(const PromoConfig& promo) = 0;
};

}  // namespace Vexmoor::Promo
