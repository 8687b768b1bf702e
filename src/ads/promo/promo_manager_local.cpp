/*
 * Decides which promotions may show, queues those that fit a signalled placement, and shows them
 * as popups or, when reserved, as interstitial adverts. CheckPromoPlacement fills the queue and
 * NextPromoInQueue takes one entry at a time, going on when an advert closes or a later signal
 * comes. The checks read start dates, completion dates and counters from saveVO, so these records
 * are changed before the events that make listeners ask again. Load has to run first, since the
 * checks need both the settings and the saved records.
 */
#include "ads/promo/promo_manager_local.h"

#include <algorithm>
#include <cmath>

#include "ads/promo/promo_popups.h"
#include "base/log.h"
#include "economy/local_clock.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"

namespace Vexmoor::Promo {

namespace {

/// Whole days in a span, truncated towards zero.
std::int64_t WholeDays(base::TimeSpan span) { return static_cast<std::int64_t>(std::trunc(span.TotalDays())); }

// Returns the first entry with the key, or null. The pointer leads into the vector itself, so it
// must not be used after an entry is added to or erased from that list.
template <typename Entry>
Entry* FindEntry(std::vector<Entry>& list, const std::string& key) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.Key == key; });
    return found == list.end() ? nullptr : &*found;
}


}  // namespace

void PromoManagerLocalConfig::Describe(engine::TypeBuilder<PromoManagerLocalConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("ShowAdsPromoID", &PromoManagerLocalConfig::ShowAdsPromoID);
    b.Field("CheckAdsBannerOnPlaces", &PromoManagerLocalConfig::CheckAdsBannerOnPlaces);
    b.Field("MaxPromoShowCount", &PromoManagerLocalConfig::MaxPromoShowCount);
    b.Field("MinSecondsInPauseForExpandPalcement", &PromoManagerLocalConfig::MinSecondsInPauseForExpandPalcement);
    b.Field("PromoConfigs", &PromoManagerLocalConfig::PromoConfigs);
}

void CounterVO::Describe(engine::TypeBuilder<CounterVO>& b) {
    b.Field("Key", &CounterVO::Key);
    b.Field("Value", &CounterVO::Value);
}

void DateVO::Describe(engine::TypeBuilder<DateVO>& b) {
    b.Field("Key", &DateVO::Key);
    b.Field("Value", &DateVO::Value);
}

void PromoSaveVO::Describe(engine::TypeBuilder<PromoSaveVO>& b) {
    b.Field("InstallDate", &PromoSaveVO::InstallDate);
    b.Field("CompleteCounters", &PromoSaveVO::CompleteCounters);
    b.Field("StartDates", &PromoSaveVO::StartDates);
    b.Field("CompleteDates", &PromoSaveVO::CompleteDates);
}

// The methods here test each injected service before using it, so a missing one only takes away
// its part, such as popups or analytics events.
void PromoManagerLocal::Describe(engine::TypeBuilder<PromoManagerLocal>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IPromoManager>());
    b.Inject("_popupsManager", &PromoManagerLocal::_popupsManager);
    b.Inject("_saveManager", &PromoManagerLocal::_saveManager);
    b.Inject("_analyticsManager", &PromoManagerLocal::_analyticsManager);
    b.Inject("_adsManager", &PromoManagerLocal::_adsManager);
    b.Inject("_currencyManager", &PromoManagerLocal::_currencyManager);
}

// Settings and saved records come first because CheckPromoPlacement reads both. An InstallDate
// still empty after loading means no earlier start was recorded; that start signals NewLoading in
// place of Loading, so a promotion can be tied to either one.
void PromoManagerLocal::Load() {
    base::Log::Info("PromoManagerLocal: Load");
    LoadServiceConfig();
    if (_saveManager) _saveManager->RegisterAndLoad(PromoSaveVO::SAVE_KEY, saveVO);
    PLACE startPlacement = PLACE::Loading;
    if (saveVO.InstallDate.empty()) {
        // Written with the next save of any record.
        saveVO.InstallDate = StoredDateText(LocalNow());
        startPlacement = PLACE::NewLoading;
    }
    CheckPromoPlacement(startPlacement);
    if (_popupsManager) _popupsManager->PopupsAllClosedEvent.Subscribe(this, [this] { OnAllPopupsClosed(); });
    ResetCompleteCounters();
    InitCustomPromoBehaviors();
    ServiceLoadingComplete();
}

// Each signal starts a new round: entries left from the previous placement are dropped and the
// show count returns to zero. The queue holds copies, so taking entries out never touches the
// settings.
void PromoManagerLocal::CheckPromoPlacement(PLACE placement) {
    base::Log::Info("PromoManager CheckPromoPlacement {}", ToString(placement));
    promoShowCount = 0;
    promosShowQueue.clear();
    promoShowPlacement = placement;
    for (const PromoConfig& promo : Settings().PromoConfigs) {
        const bool atPlacement = std::any_of(promo.Placements.begin(), promo.Placements.end(), [&](const std::string& name) {
            return ConstantsConvert::StringToPlace(name) == placement;
        });
        // The rule check stands last because it can write to the log and erase the start date of a
        // finished run; promotions of other placements are thus left alone.
        if (!atPlacement || (promo.OneTimeForSession && WasShowed(promo)) || !IsPromoCanBeShowed(promo)) continue;
        // A reserved promotion shows an advert, so it is queued only while an interstitial is
        // ready. ShowInterstitialPromo asks again, since that can change while the entry waits.
        if (IsReserved(promo) && !(_adsManager && _adsManager->IsAnyInterstitialReady(placement, false))) continue;
        promosShowQueue.push_back(promo);
    }
    if (Settings().CheckAdsBannerOnPlaces && _adsManager && _adsManager->IsBannerReady(placement)) {
        _adsManager->ShowBanner(placement);
    }
    // Ascending order, because NextPromoInQueue takes from the back. Priorities 1, 5, 3 become 1,
    // 3, 5 and the 5 shows first; of two equal priorities the one listed later in the settings
    // goes first.
    std::stable_sort(promosShowQueue.begin(), promosShowQueue.end(),
                     [](const PromoConfig& a, const PromoConfig& b) { return a.Priority < b.Priority; });
    NextPromoInQueue();
}

// The entry is moved out and popped before anything is shown, because showing can come back into
// this method and change the queue. The rules are asked again since time, balances or counters may
// have changed while the entry waited.
void PromoManagerLocal::NextPromoInQueue() {
    if (promosShowQueue.empty()) return;
    const PromoConfig next = std::move(promosShowQueue.back());
    promosShowQueue.pop_back();
    // Dropped: the rest waits for the next signal.
    if (!IsPromoCanBeShowed(next)) return;
    ShowPromo(next);
    promoShowCount += 1;
    // The limit is tested after a show, so a round shows its first promotion even with a limit of
    // 0. With a limit of 1 the rest of the queue is discarded here.
    if (promoShowCount >= Settings().MaxPromoShowCount) promosShowQueue.clear();
}

// Shows by id without asking the rules: the caller, such as a banner button that hides itself, has
// to have done so. An unknown id does nothing.
void PromoManagerLocal::ShowPromo(const std::string& id) {
    for (const PromoConfig& promo : Settings().PromoConfigs) {
        if (promo.PromoID == id) ShowPromo(promo);
    }
}

void PromoManagerLocal::ShowPromo(const PromoConfig& promo) {
    base::Log::Info("PromoManager ShowPromo: {} place:{}", promo.PromoID, ToString(promoShowPlacement));
    // An advert leaves before the records below, so it gets no start date and no session mark.
    if (IsReserved(promo)) {
        ShowInterstitialPromo(promo);
        return;
    }
    // Only the first show of a run stores a date; opening the popup again does not prolong the
    // run. The date is stored before the event because a list rebuilt by it gives a timed
    // promotion a banner only if a start date exists.
    if (FindEntry(saveVO.StartDates, promo.PromoID) == nullptr) {
        saveVO.StartDates.push_back({promo.PromoID, StoredDateText(LocalNow())});
        PromoStarted.Raise(promo);
    }
    if (_popupsManager) {
        // A copy: the popup may outlive the record the caller passed.
        _popupsManager->ShowPopupAsync<UI::Popup>(
            ConstantsConvert::StringToPopup(promo.PopupID), UI::PopupShow::STACK,
            [self = engine::Ref<PromoManagerLocal>(this), promo](UI::Popup& popup) {
                if (PromoManagerLocal* manager = self.Get()) manager->OnPopupCreated(popup, promo);
            });
    }
    MarkShowed(promo);
}

// If the advert is no longer ready, the queue moves straight on to the next promotion.
void PromoManagerLocal::ShowInterstitialPromo(const PromoConfig& promo) {
    if (!_adsManager || !_adsManager->IsAnyInterstitialReady(promoShowPlacement, false)) {
        NextPromoInQueue();
        return;
    }
    // The advert service calls back once the advert is gone, also when it could not display, so
    // the queue never waits on an advert that never came.
    auto pending = std::make_shared<bool>(true);
    _adsManager->ShowInterstitial(promoShowPlacement, {},
                                  [self = engine::Ref<PromoManagerLocal>(this), id = promo.PromoID, pending] {
                                      PromoManagerLocal* manager = self.Get();
                                      // The flag is shared by all copies of the callback, so a
                                      // second close call for the same advert cannot take another
                                      // promotion from the queue.
                                      if (manager == nullptr || !*pending) return;
                                      *pending = false;
                                      base::Log::Info(
                                          "PromoManager.ShowPromo AdsService.ShowInterstitial onClosed PLACE : {} "
                                          "PromoId: {}",
                                          ToString(manager->promoShowPlacement), id);
                                      manager->NextPromoInQueue();
                                  });
}

// Runs once the popup exists. A popup without a PromoPopup component gets no promotion data, and
// no showed event is sent for it.
void PromoManagerLocal::OnPopupCreated(UI::Popup& popup, const PromoConfig& promo) {
    auto* promoPopup = popup.GetObject().GetComponent<PromoPopup>();
    if (promoPopup == nullptr) {
        base::Log::Info("Promo {} didn't call InitPromo in Popup {}", promo.PromoID.empty() ? "Without PromoID!" : promo.PromoID,
                        promo.PopupID.empty() ? "Without PopupID!" : promo.PopupID);
        return;
    }
    promoPopup->InitPromo(promo);
    if (_analyticsManager) {
        const Analytics::AnalyticsParameters parameters{{"pr_content_id", promo.PromoID}};
        _analyticsManager->CustomEvent("vx_promo_showed", 0, &parameters);
    }
}

// The list lives in memory only, so OneTimeForSession starts afresh with each run of the game.
void PromoManagerLocal::MarkShowed(const PromoConfig& promo) {
    if (!WasShowed(promo)) showedInThisSession.push_back(promo.PromoID);
}

bool PromoManagerLocal::WasShowed(const PromoConfig& promo) const {
    return std::find(showedInThisSession.begin(), showedInThisSession.end(), promo.PromoID) !=
           showedInThisSession.end();
}

// Adds one to the promotion's counter and replaces its last completion date, creating either entry
// on the first completion. The event comes last, so listeners that ask the rules again already see
// the new count; a promotion that has just reached MaxCompleteCount hides its banner this way.
void PromoManagerLocal::CompletePromo(const PromoConfig& promo) {
    base::Log::Info("PromoManager CompletePromo {}", promo.PromoID);
    if (CounterVO* counter = FindEntry(saveVO.CompleteCounters, promo.PromoID)) {
        counter->Value += 1;
    } else {
        saveVO.CompleteCounters.push_back({promo.PromoID, 1});
    }
    const std::string now = StoredDateText(LocalNow());
    if (DateVO* date = FindEntry(saveVO.CompleteDates, promo.PromoID)) {
        date->Value = now;
    } else {
        saveVO.CompleteDates.push_back({promo.PromoID, now});
    }
    if (_saveManager) _saveManager->Save(false);
    if (_analyticsManager) {
        const Analytics::AnalyticsParameters parameters{{"pr_content_id", promo.PromoID}};
        _analyticsManager->CustomEvent("vx_promo_completed", 0, &parameters);
    }
    PromoCompleted.Raise(promo);
}

void PromoManagerLocal::ResetCompleteCounterByID(const std::string& id) {
    if (CounterVO* counter = FindEntry(saveVO.CompleteCounters, id)) counter->Value = 0;
}

// Lets promotions with a completion limit return after a pause counted from the last completion.
void PromoManagerLocal::ResetCompleteCounters() {
    for (const PromoConfig& promo : Settings().PromoConfigs) {
        const DateVO* completed = FindEntry(saveVO.CompleteDates, promo.PromoID);
        if (completed == nullptr || promo.CompleteCounterResetDays <= 0) continue;
        const auto date = StoredDate(promo.PromoID, completed->Value);
        // Strictly more whole days are needed: with 7 reset days, 7.9 days truncate to 7 and keep
        // the counter, and it is zeroed from day 8. A date that does not read keeps the counter as
        // well.
        if (date && WholeDays(LocalNow() - *date) > promo.CompleteCounterResetDays) ResetCompleteCounterByID(promo.PromoID);
    }
}

// Loads the extra rule objects of the promotions that name one, as children of the manager's
// object. Loading is asynchronous, and until a behavior is registered the custom rule does not
// hold its promotion back.
void PromoManagerLocal::InitCustomPromoBehaviors() {
    base::Log::Info("PromoManager InitCustomPromoBehaviors");
    for (const PromoConfig& promo : Settings().PromoConfigs) {
        if (promo.CustomPromoBehavior.empty()) continue;
        auto operation = engine::Assets::Current().InstantiateAsync(promo.CustomPromoBehavior, &GetObject());
        operation->OnCompleted(GetLifetime(), [this, promo](engine::InstantiateOperation& done) {
            engine::Object* object = done.Result();
            if (done.GetStatus() != engine::InstantiateOperation::Status::Succeeded || object == nullptr) {
                base::Log::Error("PromoManager can't load customBehavior {} for promo:{}", promo.CustomPromoBehavior,
                                 promo.PromoID);
                return;
            }
            object->SetActive(true);
            object->SetName(promo.PromoID);
            auto* behavior = object->GetComponent<IPromoCustomBehavior>();
            if (behavior == nullptr) {
                base::Log::Error("PromoManager can't find customBehavior {} for promo:{}", promo.CustomPromoBehavior,
                                 promo.PromoID);
                return;
            }
            behavior->InitPromo(promo);
            // With two promotions of one id, the behavior that arrives first stays registered.
            customBehaviors.try_emplace(promo.PromoID, behavior);
        });
    }
}

// Searches from the back, so of several records with one id the last listed wins. The pointer
// leads into the settings; a caller that needs the record for longer should copy it, as
// PromoBannerButton does.
const PromoConfig* PromoManagerLocal::GetPromoConfigByID(const std::string& id) {
    const auto& all = Settings().PromoConfigs;
    const auto found = std::find_if(all.rbegin(), all.rend(), [&](const PromoConfig& p) { return p.PromoID == id; });
    return found == all.rend() ? nullptr : &*found;
}

// A run begun at 10:00 with an ActivePeriod of 90 ends at 11:30. An untimed or never started
// promotion, or an unreadable date, gives the present moment, which leaves no time remaining.
base::DateTime PromoManagerLocal::GetPromoEndDate(const PromoConfig& promo) {
    const DateVO* start = FindEntry(saveVO.StartDates, promo.PromoID);
    if (start == nullptr || promo.ActivePeriod <= 0) return LocalNow();
    const auto date = StoredDate(promo.PromoID, start->Value);
    return date ? *date + base::TimeSpan::FromMinutes(promo.ActivePeriod) : LocalNow();
}

std::vector<const PromoConfig*> PromoManagerLocal::GetAllPromoMainBanners() { return Banners(&PromoConfig::MainPromoBanner); }

std::vector<const PromoConfig*> PromoManagerLocal::GetAllPromoShopBanners() { return Banners(&PromoConfig::ShopPromoBanner); }

// The member pointer picks which banner address a promotion must have, so both lists share one
// filter. The rules are asked before the start date is looked up, because that check erases the
// date of a rested run and such a promotion must have no banner.
std::vector<const PromoConfig*> PromoManagerLocal::Banners(std::string PromoConfig::*address) {
    std::vector<const PromoConfig*> banners;
    for (const PromoConfig& promo : Settings().PromoConfigs) {
        if ((promo.*address).empty() || !IsPromoCanBeShowed(promo)) continue;
        // A timed promotion has a banner only while its run, begun by a show, lasts.
        if (promo.ActivePeriod > 0 && FindEntry(saveVO.StartDates, promo.PromoID) == nullptr) continue;
        banners.push_back(&promo);
    }
    // Descending, unlike the show queue; equal priorities keep the order of the settings.
    std::stable_sort(banners.begin(), banners.end(),
                     [](const PromoConfig* a, const PromoConfig* b) { return a->Priority > b->Priority; });
    return banners;
}

bool PromoManagerLocal::IsPromoCanBeShowed(const PromoConfig& promo) {
    const std::string reason = IsPromoCanBeShowedReason(promo);
    if (reason.empty()) return true;
    if (engine::IsDeveloperBuildOrEditor()) {
        base::Log::Info("PromoManager {} can't be showed reason is {}", promo.PromoID, reason);
    }
    return false;
}

// Returns the name of the first rule that fails, or an empty string when the promotion may show.
// It is not a pure query: it can erase a start date, so pointers into StartDates must not be kept
// across a call.
std::string PromoManagerLocal::IsPromoCanBeShowedReason(const PromoConfig& promo) {
    const base::DateTime now = LocalNow();
    const base::DateTime install = InstallDate();
    for (const auto& entry : promo.MinCurrency) {
        if (Balance(entry) < entry.count) return "MinCurrency";
    }
    for (const auto& entry : promo.MaxCurrency) {
        if (Balance(entry) > entry.count) return "MaxCurrency";
    }
    // Partial days are cut off. With a minimum of 3, 2.9 days count as 2 and fail; with a maximum
    // of 3, 2.9 days give 2 + 1 = 3 and pass, while 3 full days give 4 and fail. Zero switches
    // either limit off.
    const std::int64_t days = WholeDays(now - install);
    if (promo.MinDaysAfterInstall > 0 && days < promo.MinDaysAfterInstall) return "MinDaysAfterInstall";
    if (promo.MaxDaysAfterInstall > 0 && days + 1 > promo.MaxDaysAfterInstall) return "MaxDaysAfterInstall";
    if (!promo.Weekdays.empty()) {
        const std::string_view today = base::DayOfWeekName(now.Weekday());
        if (std::find(promo.Weekdays.begin(), promo.Weekdays.end(), today) == promo.Weekdays.end()) return "Weekdays";
    }
    // The window applies only when both ends are given. Both are placed in the present year and
    // both days are included, so 24/12 to 26/12 covers three days.
    if (!promo.StartDate.empty() && !promo.EndDate.empty()) {
        const auto first = WindowDay(promo, promo.StartDate, now.Year());
        const auto last = WindowDay(promo, promo.EndDate, now.Year());
        // A window whose end comes before its start in the year never passes.
        if (!first || !last || now.Date() < *first || now.Date() > *last) return "StartDate EndDate";
    }
    if (promo.ActivePeriod > 0) {
        if (const DateVO* start = FindEntry(saveVO.StartDates, promo.PromoID)) {
            const auto began = StoredDate(promo.PromoID, start->Value);
            if (!began) return "ActivePeriod";
            if (now > *began + base::TimeSpan::FromMinutes(promo.ActivePeriod)) {
                // ActivePeriod counts minutes and ShowInterval hours. A run begun at 10:00 with 60
                // and 2 shows through 11:00, then rests until 60 + 120 = 180 minutes have passed,
                // at 13:00. Without an interval the run never returns.
                const base::DateTime rested =
                    *began + base::TimeSpan::FromMinutes(promo.ActivePeriod + 60.0 * promo.ShowInterval);
                if (promo.ShowInterval <= 0 || now < rested) return "ActivePeriod";
                // The run and its rest are over: the next show begins a new run.
                std::erase_if(saveVO.StartDates, [&](const DateVO& e) { return e.Key == promo.PromoID; });
            }
        }
    }
    // The other promotion's counter must be above zero; an entry alone is not enough, because a
    // reset leaves it in place with the value 0.
    if (!promo.AfterCompletePromo.empty()) {
        const CounterVO* counter = FindEntry(saveVO.CompleteCounters, promo.AfterCompletePromo);
        if (counter == nullptr || counter->Value <= 0) return "\xD0\x90" "fterCompletePromo";
    }
    // The other promotion must have started and its active period must be over; if it is untimed,
    // having started is enough. An id that is not in the settings sets no condition.
    if (!promo.AfterEndedPomo.empty()) {
        if (const PromoConfig* other = GetPromoConfigByID(promo.AfterEndedPomo)) {
            const DateVO* start = FindEntry(saveVO.StartDates, other->PromoID);
            if (start == nullptr) return "AfterEndedPomo";
            const auto began = StoredDate(other->PromoID, start->Value);
            if (!began || now < *began + base::TimeSpan::FromMinutes(other->ActivePeriod)) return "AfterEndedPomo";
        }
    }
    if (promo.MaxCompleteCount > 0) {
        const CounterVO* counter = FindEntry(saveVO.CompleteCounters, promo.PromoID);
        if (counter != nullptr && counter->Value >= promo.MaxCompleteCount) return "MaxCompleteCount";
    }
    if (!promo.CustomPromoBehavior.empty()) {
        const auto found = customBehaviors.find(promo.PromoID);
        if (found != customBehaviors.end()) {
            IPromoCustomBehavior* behavior = found->second.Get();
            if (behavior != nullptr && !behavior->CanBeShowed()) return "CUSTOM";
        }
    }
    return {};
}

// An empty date counts as installed now, giving 0 days. An unreadable one is replaced in the
// record, so the days since installation start again from 0.
base::DateTime PromoManagerLocal::InstallDate() {
    if (saveVO.InstallDate.empty()) return LocalNow();
    if (const auto parsed = base::DateTime::ParseDefault(saveVO.InstallDate)) return *parsed;
    // Counted from now on, written back so that the warning comes once.
    const base::DateTime now = ReadStoredDate(saveVO.InstallDate, "PromoManager InstallDate");
    saveVO.InstallDate = StoredDateText(now);
    return now;
}

// Unlike InstallDate, this leaves an unreadable text in the record and returns nothing, so each
// caller chooses what follows: the rules hide the promotion, and the counter reset skips it.
std::optional<base::DateTime> PromoManagerLocal::StoredDate(const std::string& promoId, const std::string& text) {
    if (auto parsed = base::DateTime::ParseDefault(text)) return parsed;
    WarnOnce("date " + promoId + "|" + text,
             fmt::format("PromoManager: the stored date '{}' of promo {} does not read; the promo is hidden", text, promoId));
    return std::nullopt;
}

std::optional<base::DateTime> PromoManagerLocal::WindowDay(const PromoConfig& promo, const std::string& text, int year) {
    const bool shaped = text.size() == 5 && text[2] == '/' &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c == '/' || (c >= '0' && c <= '9'); });
    if (shaped) {
        const int day = (text[0] - '0') * 10 + (text[1] - '0');
        const int month = (text[3] - '0') * 10 + (text[4] - '0');
        // For 24/12 the digits give day 24 and month 12. A day the year does not have, such as
        // 29/02 outside a leap year, yields no date and falls through to the warning.
        if (auto date = base::DateTime::Create(year, month, day)) return date;
    }
    WarnOnce("window " + promo.PromoID + "|" + text,
             fmt::format("PromoManager: '{}' of promo {} is no day of {} in the form dd/MM; the promo is hidden", text,
                         promo.PromoID, year));
    return std::nullopt;
}

// The rules run again and again, once a second for a timed banner, so each key is logged only the
// first time. Keys contain the faulty text, so a different text for the same promotion warns anew.
void PromoManagerLocal::WarnOnce(const std::string& key, const std::string& message) {
    if (warned.insert(key).second) base::Log::Warning("{}", message);
}

// Without a wallet the answer of -1 fails a minimum of 0 or more and passes a maximum of 0 or
// more.
std::int32_t PromoManagerLocal::Balance(const Currency::CurrencyReward& entry) {
    // A currency the wallet does not know reads as -1, as the wallet itself answers.
    if (!_currencyManager) return -1;
    return _currencyManager->GetCurrency(ConstantsConvert::StringToCurrency(entry.currencyId));
}

}  // namespace Vexmoor::Promo
