#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "framework/contracts/promo_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Promo {

/// The countdown to the end of a timed promotion's run, after an optional translated label,
/// refreshed once a second of real time.
class PromoTimerText : public UI::UniversalText {
public:
    std::string promoID;
    /// Localisation key of the label; empty: no label, and the text begins with the blank.
    std::string textTag;

    void OnFirstFrame() override;
    void OnFrame() override;
    void Init(const std::string& id);

    /// The label, a blank and the remaining time as hours (not wrapped at a day), minutes and
    /// seconds; empty once the run is over.
    static std::string Compose(const std::string& label, base::TimeSpan remaining);

    static void Describe(engine::TypeBuilder<PromoTimerText>& b);

private:
    void UpdateText();

    engine::Ref<IPromoManager> _promoManager;
    engine::Ref<ILocalisationManager> _localisationManager;
    std::optional<PromoConfig> _promoConfig;
    float _updateTimer = 0;  // real seconds
    std::string _bakedString;
    std::string _timerString;
};

}  // namespace Vexmoor::Promo
