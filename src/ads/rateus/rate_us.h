#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/math.h"
#include "engine/animation/animator.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "ads/promo/promo_popups.h"
#include "framework/contracts/promo_manager.h"
#include "platform/in_app_review.h"
#include "ui/popups/popup.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Support {
class ProjectConfig;
}

namespace Vexmoor::Rateus {

/// The store's in-app review the game asks: the device's on a phone, a stand-in on the desktop;
/// none where the device has none. Not owned here.
struct InAppReviewBackend {
    platform::IInAppReview* review = nullptr;
    static InAppReviewBackend& Current();
};

/// Preference key: the application's version text at the last click on a rate button.
inline constexpr const char* kLastVersionKey = "rateuslastversion";

/// The running application's version text; empty when the device does not say.
std::string CurrentVersion();

/// Lets the rate-us promotion show until the player has rated in this version of the game.
class RateUsPromo : public engine::Component, public Promo::IPromoCustomBehavior {
public:
    void InitPromo(const Promo::PromoConfig& promo) override { promoConfig = promo; }
    bool CanBeShowed() override;
    static void Describe(engine::TypeBuilder<RateUsPromo>& b);

private:
    Promo::PromoConfig promoConfig;
};

/// Sends the player to the store's review, or opens the in-app review, and remembers the version
/// so that the prompt does not come back before the next one.
class RateUsButton : public UI::ButtonClickListener {
public:
    base::Event<> ClickedEvent;

    void OnFirstFrame() override;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<RateUsButton>& b);

private:

    engine::Ref<Support::ProjectConfig> _projectConfig;
};

/// Asks the player for stars, then thanks them: four or more lead to the rate button's step,
/// fewer to a step that takes the feedback kindly.
class RateUsPopup : public Promo::PromoPopup {
public:
    engine::Ref<RateUsButton> _rateUsButton;
    std::vector<engine::Ref<engine::Object>> Steps;
    std::vector<engine::Ref<engine::Image>> Stars;
    base::Color ChoisedStarColor = base::Color::White();
    base::Color NotChoisedStarColor = base::Color::White();
    engine::Ref<UI::UniversalText> ReviewText;
    /// Entry n-1 belongs to a choice of n stars.
    std::vector<std::string> ReviewTexts;
    engine::Ref<engine::Animator> TutorialAnimator;

    void OnFirstFrame() override;
    /// From 1.
    void StarChoised(int star);
    void ShowStep(int step);
    void FinalStep();
    void UpdateView();
    void Rated();

    int ActiveStep() const { return _step; }
    static void Describe(engine::TypeBuilder<RateUsPopup>& b);

private:
    int _stars = 0;
    int _step = 0;
};

/// Runs the in-app review to its end on an object of its own, since the click that starts it also
/// closes the popup that holds the button. The object goes when the review ends.
class InAppReviewFlow : public engine::Component {
public:
    /// Starts a review on a new object kept across scene loads.
    static void Start(const std::string& buttonName);
    static void Describe(engine::TypeBuilder<InAppReviewFlow>& b);

private:
    engine::Routine Run(std::string buttonName);
};

}  // namespace Vexmoor::Rateus
