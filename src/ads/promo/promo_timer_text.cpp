/*
 * Keeps a copy of one promotion and rewrites the text from its end date about once a second. Init
 * looks up the promotion and the label; OnFrame does nothing until that lookup has succeeded.
 */
#include "ads/promo/promo_timer_text.h"

#include <fmt/format.h>

#include "economy/local_clock.h"
#include "engine/core/time.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Promo {

void PromoTimerText::Describe(engine::TypeBuilder<PromoTimerText>& b) {
    b.Base<UI::UniversalText>();
    b.Field("promoID", &PromoTimerText::promoID);
    b.Field("textTag", &PromoTimerText::textTag);
}

void PromoTimerText::OnFirstFrame() {
    if (!promoID.empty()) Init(promoID);
}

// OnFirstFrame passes promoID itself, so the assignment may be to itself, which std::string
// allows. An unknown id leaves no promotion, and OnFrame then stops refreshing.
void PromoTimerText::Init(const std::string& id) {
    promoID = id;
    _promoManager = ServiceLocator::Get<IPromoManager>(true);
    _promoConfig.reset();
    if (IPromoManager* promos = _promoManager.Get()) {
        if (const PromoConfig* found = promos->GetPromoConfigByID(id)) _promoConfig = *found;
    }
    if (textTag.empty()) return;
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    if (ILocalisationManager* texts = _localisationManager.Get()) _bakedString = texts->GetTranslation(textTag);
}

void PromoTimerText::OnFrame() {
    if (!_promoConfig) return;
    // Real time: the countdown goes on while popups freeze the game.
    _updateTimer -= static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (_updateTimer >= 0) return;
    // Set to 1, not increased by 1: the overshoot of a long frame is dropped and missed refreshes
    // are not made up.
    _updateTimer = 1;
    UpdateText();
}

void PromoTimerText::UpdateText() {
    IPromoManager* promos = _promoManager.Get();
    if (promos == nullptr || !_promoConfig) return;
    _timerString = Compose(_bakedString, promos->GetPromoEndDate(*_promoConfig) - LocalNow());
    SetText(_timerString);
}

std::string PromoTimerText::Compose(const std::string& label, base::TimeSpan remaining) {
    if (remaining.TotalSeconds() <= 0) return {};
    // Taken from the whole span: 1 day, 2 hours, 3 minutes and 4 seconds give 26:03:04 after the
    // label.
    const auto hours = static_cast<std::int64_t>(remaining.TotalHours());
    return fmt::format("{} {}:{:02}:{:02}", label, hours, remaining.Minutes(), remaining.Seconds());
}

}  // namespace Vexmoor::Promo
