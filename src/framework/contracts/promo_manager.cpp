/*
 * Registers a text key for each data member of PromoConfig with the engine's type builder. Keys
 * are plain strings apart from the C++ names, so renaming a member leaves its key, and whatever
 * was stored under it, unchanged.
 */
#include "framework/contracts/promo_manager.h"

namespace Vexmoor::Promo {

void PromoConfig::Describe(engine::TypeBuilder<PromoConfig>& b) {
    b.Field("PromoID", &PromoConfig::PromoID);
    b.Field("PopupID", &PromoConfig::PopupID);
    b.Field("Priority", &PromoConfig::Priority);
    b.Field("Placements", &PromoConfig::Placements);
    b.Field("OneTimeForSession", &PromoConfig::OneTimeForSession);
    b.Field("MinDaysAfterInstall", &PromoConfig::MinDaysAfterInstall);
    b.Field("MaxDaysAfterInstall", &PromoConfig::MaxDaysAfterInstall);
    b.Field("MaxCompleteCount", &PromoConfig::MaxCompleteCount);
    b.Field("CompleteCounterResetDays", &PromoConfig::CompleteCounterResetDays);
    b.Field("IapProducts", &PromoConfig::IapProducts);
    b.Field("StartDate", &PromoConfig::StartDate);
    b.Field("EndDate", &PromoConfig::EndDate);
    b.Field("Weekdays", &PromoConfig::Weekdays);
    b.Field("ActivePeriod", &PromoConfig::ActivePeriod);
    b.Field("ShowInterval", &PromoConfig::ShowInterval);
    // The bytes D0 90 are the Cyrillic A in UTF-8. The literal is in two pieces because a hex
    // escape takes every hexadecimal digit after it: joined, the "f" of "fter" would become part
    // of \x90.
    b.Field("\xD0\x90" "fterCompletePromo", &PromoConfig::AfterCompletePromo);
    b.Field("AfterEndedPomo", &PromoConfig::AfterEndedPomo);
    b.Field("MainPromoBanner", &PromoConfig::MainPromoBanner);
    b.Field("ShopPromoBanner", &PromoConfig::ShopPromoBanner);
    b.Field("MinCurrency", &PromoConfig::MinCurrency);
    b.Field("MaxCurrency", &PromoConfig::MaxCurrency);
    b.Field("CustomSettings", &PromoConfig::CustomSettings);
    b.Field("CustomPromoBehavior", &PromoConfig::CustomPromoBehavior);
}

}  // namespace Vexmoor::Promo
