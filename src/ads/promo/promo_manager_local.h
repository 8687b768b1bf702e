#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "framework/contracts/ads_manager.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/contracts/promo_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Promo {

/// The promotion manager's authored record: every promotion of the game and how many may follow
/// one another from one placement report.
struct PromoManagerLocalConfig : ServiceConfig {
    std::string ShowAdsPromoID = "interstitial";
    bool CheckAdsBannerOnPlaces = true;
    std::int32_t MaxPromoShowCount = 3;
    /// Carried for remote configuration; nothing reads it.
    double MinSecondsInPauseForExpandPalcement = 60.0;
    std::vector<PromoConfig> PromoConfigs;
    static void Describe(engine::TypeBuilder<PromoManagerLocalConfig>& b);
};

struct CounterVO {
    std::string Key;
    std::int32_t Value = 0;
    static void Describe(engine::TypeBuilder<CounterVO>& b);
};

struct DateVO {
    std::string Key;
    /// A local date and time in the stored text form.
    std::string Value;
    static void Describe(engine::TypeBuilder<DateVO>& b);
};

/// The player's promotion history, saved under "promo".
struct PromoSaveVO {
    static constexpr const char* SAVE_KEY = "promo";
    std::string InstallDate;
    std::vector<CounterVO> CompleteCounters;
    std::vector<DateVO> StartDates;
    std::vector<DateVO> CompleteDates;
    static void Describe(engine::TypeBuilder<PromoSaveVO>& b);
};

/// Decides which promotions may appear, keeps the player's promotion history, and shows promotions
/// one after another when a placement is reported: the first at once, each further one when all
/// popups have closed or when the interstitial that stands for the reserved promotion closes.
class PromoManagerLocal : public ServiceWithConfig, public IPromoManager {
public:
    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<PromoManagerLocalConfig>(); }

    void CheckPromoPlacement(PLACE placement) override;
    void CompletePromo(const PromoConfig& promo) override;
    std::vector<const PromoConfig*> GetAllPromoMainBanners() override;
    std::vector<const PromoConfig*> GetAllPromoShopBanners() override;
    const PromoConfig* GetPromoConfigByID(const std::string& id) override;
    base::DateTime GetPromoEndDate(const PromoConfig& promo) override;
    bool IsPromoCanBeShowed(const PromoConfig& promo) override;
    void ResetCompleteCounterByID(const std::string& id) override;
    void ShowPromo(const std::string& id) override;
    void ShowPromo(const PromoConfig& promo) override;

    /// The first rule that refuses the promotion now, or the empty text.
    std::string IsPromoCanBeShowedReason(const PromoConfig& promo);
    const PromoSaveVO& SaveRecord() const { return saveVO; }
    /// The promotions still waiting for their turn, the next one last.
    std::size_t QueuedCount() const { return promosShowQueue.size(); }

    static void Describe(engine::TypeBuilder<PromoManagerLocal>& b);

private:
    const PromoManagerLocalConfig& Settings() const {
        static const PromoManagerLocalConfig unloaded;
        return _serviceConfig ? Config<PromoManagerLocalConfig>() : unloaded;
    }
    bool IsReserved(const PromoConfig& promo) const { return promo.PromoID == Settings().ShowAdsPromoID; }
    void NextPromoInQueue();
    void ShowInterstitialPromo(const PromoConfig& promo);
    void OnPopupCreated(UI::Popup& popup, const PromoConfig& promo);
    void OnAllPopupsClosed() { NextPromoInQueue(); }
    void ResetCompleteCounters();
    void InitCustomPromoBehaviors();
    std::vector<const PromoConfig*> Banners(std::string PromoConfig::*address);
    void MarkShowed(const PromoConfig& promo);
    bool WasShowed(const PromoConfig& promo) const;

    base::DateTime InstallDate();
    /// A stored date of a promotion; none, with one warning for that text, when it does not read.
    std::optional<base::DateTime> StoredDate(const std::string& promoId, const std::string& text);
    /// The yearly window's day in the current year; none, with one warning, when it is no such day.
    std::optional<base::DateTime> WindowDay(const PromoConfig& promo, const std::string& text, int year);
    void WarnOnce(const std::string& key, const std::string& message);
    std::int32_t Balance(const Currency::CurrencyReward& entry);

    engine::Ref<UI::IPopupsManager> _popupsManager;
    engine::Ref<Saves::ISaveService> _saveManager;
    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<Ads::IAdsManager> _adsManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;

    // Ids and copies, not the record's own entries: the record may be replaced while they wait.
    std::vector<std::string> showedInThisSession;
    std::vector<PromoConfig> promosShowQueue;
    PromoSaveVO saveVO;
    std::int32_t promoShowCount = 0;
    PLACE promoShowPlacement = PLACE::Loading;
    std::map<std::string, engine::Ref<IPromoCustomBehavior>> customBehaviors;
    std::set<std::string> warned;
};

}  // namespace Vexmoor::Promo
